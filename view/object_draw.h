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

// Draws the atlas cell of an explosion `age` seconds old; the frame advances the clock itself
// (sim/frame_effects.h), so a missing model only leaves the picture out.
void DrawExplosionObject(const ModelObject* object, float age, FrameTextures& textures);
