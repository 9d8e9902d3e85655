// gl_motion.h -- turns the motion a ship or a laser has integrated since the last frame into its matrix
#pragma once

#include "sim/laser.h"
#include "sim/ship.h"

// Both compose on OpenGL's model-view matrix, which they leave holding the object's new matrix.

// Pitch, yaw and roll about the ship's own axes, in this order, then the distance flown along its -Z.
void ApplyPendingMotion(Ship& ship);

// A laser moves by translation only.
void ApplyPendingMotion(Laser& laser);
