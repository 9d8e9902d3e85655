// pixel_format.cpp -- the OpenGL pixel format of the game's view, shared with the tools that draw as it does
#include "view/pixel_format.h"

// This toolkit's GLX canvas, given no attribute list, picks a visual without a depth buffer, so the
// format is asked for explicitly.
wxGLAttributes GamePixelFormat()
{
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    return attributes;
}
