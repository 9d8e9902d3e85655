// texture.h -- pictures, with an optional "_alpha." companion for transparency, become OpenGL textures
#pragma once

#include <wx/string.h>

#include <vector>

class wxImage;

// radar.jpg -> radar_alpha.jpg: the part before the last ".", "_alpha.", the part after it.
// A path without "." gets "_alpha." in front of the whole path.
wxString CompanionPath(const wxString& path);

// The picture at path, a JPEG or PNG file told by its content; an invalid image when it is not a
// regular file, is in another format or cannot be decoded.
wxImage ReadPicture(const wxString& path);

// Four bytes per pixel, the bottom row first, so that t = 0 is the picture's bottom edge.
// Alpha is the companion's red at the same column and row; 255 without a companion, and
// where a smaller companion does not reach. Empty for an invalid picture.
std::vector<unsigned char> TextureBytes(const wxImage& picture, const wxImage& companion);

// Creates a texture from the picture at path and writes its name into entry. A missing
// picture, or one larger than OpenGL takes, still gets a name, bound to a texture without an
// image, which draws untextured.
// Needs a current OpenGL context; the new texture stays bound.
void LoadTexture(const wxString& path, unsigned int& entry);
