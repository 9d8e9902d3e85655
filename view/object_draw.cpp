// object_draw.cpp -- one model object drawn as a primitive of its own, with the frame's shared texture binding
#include "view/object_draw.h"

#include "model/explosion_clock.h"

#include <GL/gl.h>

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
