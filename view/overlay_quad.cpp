// overlay_quad.cpp -- a picture stretched over the whole current viewport
#include "view/overlay_quad.h"

#include <GL/gl.h>

namespace {

// Draws two triangles from a fixed corner table in immediate mode; it sets no matrix, so the
// caller's transforms must already map -1..1 onto the viewport.
struct QuadCorner {
    float s, t, x, y;
};

constexpr QuadCorner kQuadCorners[6] = {
    {0, 0, -1, -1}, {1, 0, 1, -1}, {1, 1, 1, 1},
    {1, 1, 1, 1},   {0, 1, -1, 1}, {0, 0, -1, -1},
};

}  // namespace

void DrawOverlayQuad(unsigned int textureName)
{
    // Has to come before glBegin: OpenGL refuses a bind between glBegin and glEnd.
    glBindTexture(GL_TEXTURE_2D, textureName);
    glBegin(GL_TRIANGLES);
    glColor3f(1.0f, 1.0f, 1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
    for (const QuadCorner& corner : kQuadCorners) {
        glTexCoord2f(corner.s, corner.t);
        glVertex3f(corner.x, corner.y, 0.0f);
    }
    glEnd();
}
