// ship_motion.h -- the motion that drawing applies to ship and laser matrices, in plain code
#pragma once

#include "model/object_array.h"
#include "sim/laser.h"
#include "sim/ship.h"

// The matrix that glRotatef(degrees, axis) multiplies onto the current one; axis 0 = X, 1 = Y, 2 = Z.
Matrix4f AxisRotation(int axis, float degrees);

// maty := maty * Rx(d0) * Ry(d1) * Rz(d2) * T(0, 0, -d3) with dk = GetMotionDelta(k), then CommitMotion:
// pitch, yaw and roll about the ship's own axes, then the distance flown along its new -Z.
void ApplyShipMotion(Ship& ship);

// A laser moves by translation only: its matrix follows pos, then CommitMotion.
void ApplyLaserMotion(Laser& laser);

// Ships 0 .. count-1 take their pending motion, with that of their lasers in flight.
void ApplyFleetMotion(ObjectArray<Ship>& ships, unsigned count);
// The same with the given composition of a ship's and a laser's motion (the view's, on OpenGL's stack).
void ApplyFleetMotionBy(ObjectArray<Ship>& ships, unsigned count, void (*shipMotion)(Ship&),
                        void (*laserMotion)(Laser&));
