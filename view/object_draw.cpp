// object_draw.cpp -- one model object drawn as a primitive of its own, with the frame's shared texture binding
#include "view/object_draw.h"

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

void DrawExplosionObject(const ModelObject* object, float age, FrameTextures& textures)
{
    if (object == nullptr) {
        return;
    }
    glBegin(GL_TRIANGLES);
    object->DrawExplosionCell(age, textures.current, textures.table);
    glEnd();
}
