// ship_flight.cpp -- the flight model, damping switch, mouse steering timeout, death spin and radar direction
#include "sim/ship.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kShotTimerCap = 10000.0f;
constexpr float kSteerTimeout = 0.1f;
constexpr float kDeathSpinSeconds = 2.0f;

}  // namespace

void Ship::Update(float dt)
{
    shotTimer += dt;
    if (shotTimer > kShotTimerCap) {
        shotTimer = kShotTimerCap;
    }
    if (trigger) {
        Fire();  // before this tick's motion
    }
    // Per axis mass * d(dq)/dt = u + b * dq, one explicit Euler step with the rate from before the step.
    for (int k = 0; k < 4; ++k) {
        if (std::isnan(u[k])) {
            u[k] = 0.0f;  // an input that is not a number lets go, so it reaches no rate, matrix or other ship
        }
        if (u[k] > limit_u[k]) {
            u[k] = limit_u[k];
        }
        if (u[k] < -limit_u[k]) {
            u[k] = -limit_u[k];
        }
        q[k] += dq[k] * dt;
        dq[k] = dq[k] * (1.0f + b[k] * dt / mass) + u[k] * dt / mass;
    }
    // One correction of each kind per call; drawing turns by the difference, so a whole turn does not matter.
    for (int k = 0; k < 3; ++k) {
        if (q[k] > 360.0f) {
            q[k] -= 360.0f;
        }
        if (q[k] < -360.0f) {
            q[k] += 360.0f;
        }
    }
}

void Ship::CommitMotion()
{
    for (int k = 0; k < 3; ++k) {
        q_drawn[k] = q[k];
    }
    // Only the distance not yet drawn matters, so it restarts from 0 at each frame. Left to grow over a long
    // life, a float could no longer hold the hundredths of a unit that each short tick adds, and the ship
    // would slow down or stop as it flew.
    q[kThrust] = 0.0f;
    q_drawn[kThrust] = 0.0f;
}

void Ship::SelectDamping(int axis, int released) { b[axis] = released ? hb[axis] : lb[axis]; }

float Ship::DampingTime() const
{
    float strongest = StrongestDamping();
    for (const float damping : b) {
        strongest = std::max(strongest, std::fabs(damping));
    }
    return mass / strongest;
}

float Ship::StrongestDamping() const
{
    float strongest = 0.0f;
    for (int k = 0; k < kControlAxes; ++k) {
        strongest = std::max({strongest, std::fabs(lb[k]), std::fabs(hb[k])});
    }
    return strongest;
}

void Ship::RestartSteerTimeout()
{
    steerActive = 1;
    steerTimer = 0.0f;
}

void Ship::UpdateSteerTimeout(float dt)
{
    if (steerActive) {
        steerTimer += dt;
    }
    if (steerTimer > kSteerTimeout) {
        steerTimer = 0.0f;
        u[kPitch] = u[kYaw] = 0.0f;
        steerActive = 0;
        b[kPitch] = hb[kPitch];
        b[kYaw] = hb[kYaw];
    }
}

void Ship::UpdateDying(float dt)
{
    if (!DMd.hullVisible) {
        return;
    }
    b[kRoll] = lb[kRoll];
    b[kPitch] = lb[kPitch];
    DMd.deathTimer += dt;
    // Nose up and rolling; Update clamps these to limit_u.
    u[kPitch] = 50.0f * mass;
    u[kRoll] = 100.0f * mass;
    if (DMd.deathTimer > kDeathSpinSeconds) {
        DMd.hullVisible = 0;
        DMd.exploding = 1;
        NoteSound(SoundEffect::Explode, Position(maty));
    }
}

void Ship::UpdateRadarVec(const Matrix4f& eyeMatrix)
{
    const float x = eyeMatrix[12], y = eyeMatrix[13], z = eyeMatrix[14];
    const float d = std::sqrt(x * x + y * y + z * z);
    RadarVec[3] = d;
    if (d != 0.0f) {
        RadarVec[0] = x / d;
        RadarVec[1] = y / d;
        RadarVec[2] = z / d;
    } else {
        RadarVec[0] = x;
        RadarVec[1] = y;
        RadarVec[2] = z;
    }
}
