// model_draw.cpp -- emits a model object's triangles: textured, translucent, or as a timed explosion
#include "model/model.h"

#include "model/explosion_clock.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

static_assert(sizeof(Vec3f) == 3 * sizeof(float), "vectors are handed to OpenGL as float arrays");

constexpr int kDrawBit = 2;
constexpr float kTranslucentAlpha = 0.1f;
constexpr float kCellsPerSecond = 10.0f;
constexpr float kCellSize = 1.0f / kAtlasCells;

// Binds the triangle's texture only when it differs from the frame's current one; the
// caller's glBegin(GL_TRIANGLES) is closed around the bind, which OpenGL forbids inside it.
void SwitchTexture(const ModelTriangle& triangle, int& currentTexture, const unsigned int* textureTable)
{
    const int wanted = triangle.textureIndex;
    const int index = wanted >= 0 && wanted < kTextureTableSize ? wanted : 0;
    if (index == currentTexture) {
        return;
    }
    currentTexture = index;
    glEnd();
    glBindTexture(GL_TEXTURE_2D, textureTable[index]);
    glBegin(GL_TRIANGLES);
}

// Emits every triangle with its own texture coordinates, normals and positions; the colour call is the caller's.
template <typename EmitColour>
void EmitTriangles(const ObjectArray<ModelTriangle>& triangles, int& currentTexture, const unsigned int* textureTable,
                   EmitColour emitColour)
{
    for (const auto& triangle : triangles) {
        SwitchTexture(*triangle, currentTexture, textureTable);
        for (int k = 0; k < 3; ++k) {
            const ModelVertex& vertex = triangle->v[k];
            glTexCoord2fv(&triangle->texCoords[2 * k]);
            glNormal3fv(&vertex.normal.x);
            emitColour(vertex.colour);
            glVertex3fv(&vertex.position.x);
        }
    }
}

}  // namespace

void ModelObject::DrawTextured(int& currentTexture, const unsigned int* textureTable) const
{
    if ((flags & kDrawBit) == 0) {
        return;
    }
    EmitTriangles(triangles, currentTexture, textureTable, [](const Colour3f& c) { glColor3fv(&c.x); });
}

void ModelObject::DrawTranslucent(int& currentTexture, const unsigned int* textureTable) const
{
    if ((flags & kDrawBit) == 0) {
        return;
    }
    EmitTriangles(triangles, currentTexture, textureTable,
                  [](const Colour3f& c) { glColor4f(c.x, c.y, c.z, kTranslucentAlpha); });
}

// The texture coordinates lie in the atlas's top-left cell; each tenth of a second moves
// them one cell right, and after four cells one row down.
bool ModelObject::DrawExplosion(float dt, float& age, int& currentTexture, const unsigned int* textureTable) const
{
    if (!AdvanceExplosionClock(dt, age)) {
        return false;
    }
    DrawExplosionCell(age, currentTexture, textureTable);
    return true;
}

void ModelObject::DrawExplosionCell(float age, int& currentTexture, const unsigned int* textureTable) const
{
    const int frame = static_cast<int>(kCellsPerSecond * std::max(age, 0.0f));
    const float sShift = kCellSize * float(frame % kAtlasCells);
    const float tShift = kCellSize * float(frame / kAtlasCells);
    for (const auto& triangle : triangles) {
        SwitchTexture(*triangle, currentTexture, textureTable);
        for (int k = 0; k < 3; ++k) {
            const ModelVertex& vertex = triangle->v[k];
            glTexCoord2f(triangle->texCoords[2 * k] + sShift, triangle->texCoords[2 * k + 1] - tShift);
            glNormal3fv(&vertex.normal.x);
            glColor3fv(&vertex.colour.x);
            glVertex3fv(&vertex.position.x);
        }
    }
}
