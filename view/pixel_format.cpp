// pixel_format.cpp -- the OpenGL pixel format the game view asks for
#include "view/pixel_format.h"

wxGLAttributes GamePixelFormat()
{
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    return attributes;
}
