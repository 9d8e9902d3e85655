// pixel_format.h -- the OpenGL pixel format the game view asks for
#pragma once

#include <wx/glcanvas.h>

// RGBA, double-buffered, with at least 16 bits of depth. This toolkit's GLX canvas, given no
// attribute list, picks a visual without a depth buffer, so the format is asked for explicitly.
wxGLAttributes GamePixelFormat();
