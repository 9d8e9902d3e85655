// object_draw.cpp -- one model object drawn as a primitive of its own, with the frame's shared texture binding
#include "view/object_draw.h"

#include <GL/gl.h>

namespace {

constexpr float kExplosionSeconds = 1.6f;  // sixteen atlas cells at ten a second

// The same arithmetic as the drawn animation, without a picture.
bool AdvanceExplosionClock(float dt, float& age)
{
    const float next = age + dt;
    if (next > kExplosionSeconds) {
        age = 0.0f;
        return false;
    }
    age = next;
    return true;
}

}  // namespace

void DrawOpaqueObject(const ModelObject* object, FrameTextures& textures)
{
    if (object == nullptr) {
        return;
    }
    glBegin(GL_TRIANGLES);
    object->DrawTextured(textures.current, textures.table);
    glEnd();
}

void DrawTranslucentObject(const ModelObject* object, FrameTextures& textures)
{
    if (object == nullptr) {
        return;
    }
    glBegin(GL_TRIANGLES);
    object->DrawTranslucent(textures.current, textures.table);
    glEnd();
}

bool DrawExplosionObject(const ModelObject* object, float dt, float& age, FrameTextures& textures)
{
    if (object == nullptr) {
        return AdvanceExplosionClock(dt, age);
    }
    glBegin(GL_TRIANGLES);
    const bool running = object->DrawExplosion(dt, age, textures.current, textures.table);
    glEnd();
    return running;
}
