// laser.cpp -- launching and moving a laser shot
#include "sim/laser.h"

#include "app/game_parameters.h"
#include "model/model.h"
#include "sim/finite_or.h"
#include "sim/vec_math.h"

#include <algorithm>
#include <cmath>

Laser::Laser(float speed) : speed(speed) {}

void Laser::ApplyParameters(const GameParameters& p)
{
    const GameParameters builtIn;
    speed = FiniteOr(p.laser_velocity, builtIn.laser_velocity);
    drag = FiniteOr(p.laser_b, builtIn.laser_b);
    mode = p.laser_mode;
    lifetime = FiniteOr(p.laser_life, builtIn.laser_life);
}

namespace {

// Length of the axis that completes a unit direction component; a component beyond +-1 gives 0, not nan.
float Complement(float component) { return std::sqrt(std::max(0.0f, 1.0f - component * component)); }

void SetColumn(Matrix4f& m, int column, const Vec3f& v, float w)
{
    m[4 * column] = v.x;
    m[4 * column + 1] = v.y;
    m[4 * column + 2] = v.z;
    m[4 * column + 3] = w;
}

}  // namespace

void Laser::Launch(const Matrix4f& shipMatrix, const GunMount& gun)
{
    const Vec3f x = AxisX(shipMatrix), y = AxisY(shipMatrix), z = AxisZ(shipMatrix);
    const Vec3f& d = gun.direction;
    const float hx = Complement(d.x);
    const float hz = Complement(d.z);
    const Vec3f along = RotateLocal(shipMatrix, d);
    SetColumn(matrix, 0, Sub(Scale(x, hx), Scale(y, d.x)), 0.0f);
    SetColumn(matrix, 1, along, 0.0f);
    SetColumn(matrix, 2, Add(Scale(y, -d.z), Scale(z, hz)), 0.0f);
    SetColumn(matrix, 3, Add(RotateLocal(shipMatrix, gun.position), Position(shipMatrix)), 1.0f);

    pos = Position(matrix);
    drawnPos = prevPos = pos;
    segment.SetStart(pos);
    segment.SetEnd(pos);
    launchDir = d;
    vel = Scale(along, speed);  // the ship's own motion is not added
    life = lifetime;
}

void Laser::Update(float dt)
{
    if (!IsInFlight()) {
        return;
    }
    segment.SetStart(prevPos);
    prevPos = pos;
    pos = Add(pos, Scale(vel, dt));
    vel = Scale(vel, 1.0f - drag);
    segment.SetEnd(pos);
    life -= dt;
}

float Laser::GetMotionDelta(int axis) const { return Component(pos, axis) - Component(drawnPos, axis); }
