// first_frame_probe.cpp -- preloaded by the start bench: the first buffer swap writes the time and ends the program
//
// The program's own code is not touched: this library replaces glXSwapBuffers, lets the real one show the
// frame, waits until the X server has it, writes CLOCK_MONOTONIC in nanoseconds to the file descriptor
// named by VEXA_FIRST_FRAME_FD and leaves at once.
#include <GL/glx.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    using Swap = void (*)(Display*, GLXDrawable);
    static const Swap realSwap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    realSwap(display, drawable);
    XSync(display, False);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* fd = std::getenv("VEXA_FIRST_FRAME_FD")) {
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
        if (write(std::atoi(fd), line, length) != length) {
            _exit(1);
        }
    }
    _exit(0);
}
