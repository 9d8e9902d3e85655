// first_frame_probe.cpp -- preloaded by the start bench and a test: the first buffer swap reports its time
//
// The program's own code is not touched: this library replaces glXSwapBuffers, lets the real one show the
// frame, waits until the X server has it, writes CLOCK_MONOTONIC in nanoseconds and the drawable's X window id
// to the file descriptor named by VEXA_FIRST_FRAME_FD and leaves at once. With VEXA_FIRST_FRAME_STAY set, the
// program carries on instead, so that a test can go on to quit it as a player does.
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
    static bool reported = false;
    realSwap(display, drawable);
    if (reported) {
        return;
    }
    reported = true;
    XSync(display, False);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* fd = std::getenv("VEXA_FIRST_FRAME_FD")) {
        char line[64];
        const int length = std::snprintf(line, sizeof line, "%lld %lu\n", now.tv_sec * 1000000000LL + now.tv_nsec,
                                         static_cast<unsigned long>(drawable));
        if (write(std::atoi(fd), line, length) != length) {
            _exit(1);
        }
    }
    if (std::getenv("VEXA_FIRST_FRAME_STAY") == nullptr) {
        _exit(0);
    }
}
