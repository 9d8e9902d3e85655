// texture.h -- pictures, with an optional "_alpha." companion for transparency, become OpenGL textures
#pragma once

#include <wx/string.h>

// Creates a texture from the picture at path and writes its name into entry. A missing
// picture, or one larger than OpenGL takes, still gets a name, bound to a texture without an
// image, which draws untextured. A picture that is there but cannot be read is reported on
// standard error.
// Needs a current OpenGL context; the new texture stays bound.
void LoadTexture(const wxString& path, unsigned int& entry);
