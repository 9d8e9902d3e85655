// object_draw.h -- one model object drawn as a primitive of its own, with the frame's shared texture binding
#pragma once

#include "model/model.h"

// The texture bound during a frame: its index in the texture-name table, shared by every drawing of
// the frame so that a bind happens only when the index changes.
struct FrameTextures {
    int current = 0;
    const unsigned int* table = nullptr;
};

// Each draws the object between its own glBegin(GL_TRIANGLES) and glEnd(); an empty slot (a model
// that failed to load) draws nothing.
void DrawOpaqueObject(const ModelObject* object, FrameTextures& textures);
void DrawTranslucentObject(const ModelObject* object, FrameTextures& textures);

// Advances the animation's age by dt and draws its picture; false once the animation has ended (the
// age is then 0 again). An empty slot draws nothing but keeps the same clock, so that what waits for
// the end of the animation still gets it.
bool DrawExplosionObject(const ModelObject* object, float dt, float& age, FrameTextures& textures);
