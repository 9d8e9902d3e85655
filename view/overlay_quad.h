// overlay_quad.h -- a picture stretched over the whole current viewport
#pragma once

// Binds the texture and draws the square -1..1 in x and y at z = 0, white, facing +z, with the
// picture's bottom-left corner at (-1, -1). The texture stays bound.
void DrawOverlayQuad(unsigned int textureName);
