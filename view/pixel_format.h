// pixel_format.h -- the OpenGL pixel format of the game's view, shared with the tools that draw as it does
#pragma once

#include <wx/glcanvas.h>

// RGBA, double-buffered, with at least 16 bits of depth.
wxGLAttributes GamePixelFormat();
