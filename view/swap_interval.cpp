// swap_interval.cpp -- the buffer swap synchronised with the display's refresh, where the OpenGL driver offers it
#include "view/swap_interval.h"

#include <wx/utils.h>

// Last: X11's headers define names (None, Status, Bool) that the toolkit's headers use otherwise.
#include <GL/glx.h>

#include <cstring>

namespace {

bool Offers(Display* display, const char* extension)
{
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions == nullptr) {
        return false;
    }
    // Whole names only: one extension's name may begin another's.
    const std::size_t length = std::strlen(extension);
    for (const char* at = std::strstr(extensions, extension); at != nullptr; at = std::strstr(at + 1, extension)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using SwapIntervalMesa = int (*)(unsigned int);

}  // namespace

bool SetSwapInterval(unsigned long xWindow, int interval)
{
    Display* display = wxGetX11Display();
    if (display == nullptr) {
        return false;
    }
    if (Offers(display, "GLX_EXT_swap_control")) {
        const auto set = reinterpret_cast<SwapIntervalExt>(
            glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
        if (set != nullptr) {
            set(display, xWindow, interval);
            return true;
        }
    }
    if (Offers(display, "GLX_MESA_swap_control")) {
        const auto set = reinterpret_cast<SwapIntervalMesa>(
            glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
        return set != nullptr && set(static_cast<unsigned int>(interval)) == 0;
    }
    return false;
}
