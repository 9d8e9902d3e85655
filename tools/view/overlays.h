// overlays.h -- what the viewer draws over a model: its sphere, parts, guns and origin, and marks in one colour
#pragma once

#include "tools/view/model_marks.h"

// Which overlays the View menu shows.
struct OverlaySwitches {
    bool sphere = true;
    bool parts = true;
    bool guns = true;
    bool origin = true;
};

// Faults are pure red, which no other overlay uses.
constexpr Colour3f kFaultColour{1.0f, 0.0f, 0.0f};
constexpr Colour3f kSelectionColour{1.0f, 1.0f, 0.0f};

// Each needs a current OpenGL context and draws without lighting or textures; `size` scales the arrows
// and the origin's cross to the model.
void DrawSphereWire(const BoundingSphere& sphere);
// Each part translucent in a colour of its own.
void DrawCollisionParts(const Model& model);
void DrawGunArrows(const Model& model, float size);
void DrawOrigin(float size);
// The marked triangles filled and the marked markers drawn in colour, over everything drawn before.
void DrawMarksFilled(const ViewedModel& viewed, const ModelMarks& marks, const Colour3f& colour, float size);
// The same as outlines, for the selection over a fault's red.
void DrawMarksOutlined(const ViewedModel& viewed, const ModelMarks& marks, const Colour3f& colour, float size);
