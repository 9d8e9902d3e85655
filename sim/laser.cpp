// laser.cpp -- launching and moving a laser shot
#include "sim/laser.h"

#include "sim/tuning_record.h"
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

Vec3f Unit(const Vec3f& v) { return Scale(v, 1.0f / std::sqrt(Length2(v))); }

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
    const Vec3f x = AxisX(shipMatrix), y = AxisY(shipMatrix);
    const Vec3f& d = gun.direction;
    const float hx = Complement(d.x);
    const Vec3f along = RotateLocal(shipMatrix, d);
    // The side axis hx*X - dx*Y is not square to every angled gun's direction (cos 0.48 off for
    // d = (0.6, 0, -0.8)). Made square to it, with the third axis square to both, the bolt is drawn
    // rigid; for a gun along a ship axis these are the axes hx*X - dx*Y and -dz*Y + hz*Z themselves.
    const Vec3f up = Unit(along);
    const Vec3f leaning = Sub(Scale(x, hx), Scale(y, d.x));
    const Vec3f side = Unit(Sub(leaning, Scale(up, Dot(leaning, up))));
    SetColumn(matrix, 0, side, 0.0f);
    SetColumn(matrix, 1, up, 0.0f);
    SetColumn(matrix, 2, Cross(side, up), 0.0f);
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
