// gl_motion.h -- turns the motion a ship or a laser has integrated since the last frame into its matrix
#pragma once

#include "model/object_array.h"
#include "sim/laser.h"
#include "sim/ship.h"

// Both compose on OpenGL's model-view matrix, which they leave holding the object's new matrix.

// Pitch, yaw and roll about the ship's own axes, in this order, then the distance flown along its -Z.
void ApplyPendingMotion(Ship& ship);

// A laser moves by translation only.
void ApplyPendingMotion(Laser& laser);

// Ships 0 .. count-1 and their lasers in flight, as a drawn frame moves them: the frames of a replay that are
// not drawn move the ships exactly as the recorded ones did. Keeps the model-view matrix as it was.
void ApplyFleetMotionOnGlStack(ObjectArray<Ship>& ships, unsigned count);
