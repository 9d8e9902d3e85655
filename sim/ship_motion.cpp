// ship_motion.cpp -- rotation and translation of ship and laser matrices, composed as OpenGL composes them
#include "sim/ship_motion.h"

#include <cmath>

Matrix4f AxisRotation(int axis, float degrees)
{
    // Sine and cosine in double, rounded to float, as the OpenGL implementation does.
    const double radians = degrees * (3.14159265358979323846 / 180.0);
    const float s = static_cast<float>(std::sin(radians));
    const float c = static_cast<float>(std::cos(radians));
    Matrix4f r = Matrix4f::Identity();
    const int i = (axis + 1) % 3;  // the two axes turned, in right-handed order
    const int j = (axis + 2) % 3;
    r[4 * i + i] = c;
    r[4 * i + j] = s;
    r[4 * j + i] = -s;
    r[4 * j + j] = c;
    return r;
}

void ApplyShipMotion(Ship& ship)
{
    Matrix4f& m = ship.GetMatrix();
    for (int axis = 0; axis < 3; ++axis) {
        MultiplyAffine(m, AxisRotation(axis, ship.GetMotionDelta(axis)), m);
    }
    Matrix4f advance = Matrix4f::Identity();
    advance[14] = -ship.GetMotionDelta(kThrust);
    MultiplyAffine(m, advance, m);
    ship.CommitMotion();
}

void ApplyLaserMotion(Laser& laser)
{
    Matrix4f& m = laser.GetMatrix();
    for (int axis = 0; axis < 3; ++axis) {
        m[12 + axis] += laser.GetMotionDelta(axis);
    }
    laser.CommitMotion();
}

void ApplyFleetMotion(ObjectArray<Ship>& ships, unsigned count)
{
    ApplyFleetMotionBy(ships, count, ApplyShipMotion, ApplyLaserMotion);
}

void ApplyFleetMotionBy(ObjectArray<Ship>& ships, unsigned count, void (*shipMotion)(Ship&),
                        void (*laserMotion)(Laser&))
{
    for (unsigned i = 0; i < count; ++i) {
        Ship& ship = *ships[i];
        shipMotion(ship);
        for (int g = 0; g < kLasersPerShip; ++g) {
            Laser& laser = *ship.GetLaser(g);
            if (laser.IsInFlight()) {
                laserMotion(laser);
            }
        }
    }
}
