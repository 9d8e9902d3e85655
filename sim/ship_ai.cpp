// ship_ai.cpp -- the AI pilot: attack with aim lead and firing cones, evasion legs, break-off
#include "sim/ship.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kChaseLimit = 60.0f;
constexpr float kLegSeconds = 5.0f;
constexpr float kLeadSampleSeconds = 0.1f;
constexpr float kEvadeRange = 2000.0f;
constexpr float kBreakOffRange = 1000.0f;
// How hard the attack and the break-off steer towards their aim point.
constexpr float kAttackRollGain = 2000.0f;
constexpr float kAttackPitchGain = 1000.0f;
constexpr float kBreakOffRollGain = 1000.0f;
constexpr float kBreakOffPitchGain = 500.0f;

float Fraction(int n) { return static_cast<float>(n) / 1000.0f; }

// Damping term of the attack and break-off steering, from the held and released damping of the axis.
float RateDamping(const Ship& ship, int axis)
{
    const float weight = 0.8f * ship.react + 0.3f;
    return (ship.hb[axis] * 0.5f - ship.lb[axis]) * ship.dq[axis] * weight;
}

}  // namespace

void Ship::SetTarget(Ship* other)
{
    if (other && other->ID != ID) {
        target = other;
        hasTarget = 1;
        cmdAI = kAiAttack;
    } else {
        hasTarget = 0;
        cmdAI = kAiNoTarget;
    }
}

int Ship::StepAI(float dt)
{
    frameCount = (frameCount + 1) % 1000;
    const int n = frameCount;
    phase4 = (phase4 + 1) % 4;
    if (aiLastCmd != cmdAI) {
        aiStateInit = 0;
    }
    if (!DMd.alive) {
        return kAiStepNotAlive;
    }
    aiLastCmd = cmdAI;
    switch (cmdAI) {
    case kAiNoTarget:
        hasTarget = 0;
        return kAiStepNeedsTarget;
    case kAiEvade:
        return StepEvade(dt, n);
    case kAiAttack:
        return StepAttack(dt, n);
    case kAiBreakOffLongChase:
    case kAiBreakOffTooClose:
        return StepBreakOff(dt, n);
    default:
        return kAiStepNeedsTarget;  // no such command (1 included)
    }
}

// Standing exactly on the aim point leaves the direction undefined: no steering correction then. An aim
// point (or a place of its own) that is not finite is out of reach: no correction, no fire, no break-off.
// Inline where the pilots use it (only here): returned through memory, its three floats stalled every call.
inline Ship::Alignment Ship::AlignTo(const Vec3f& aimPoint) const
{
    const Vec3f away = Sub(Position(maty), aimPoint);
    const float d = std::sqrt(Length2(away));
    if (d == 0.0f) {
        return {0.0f, 0.0f, 0.0f};
    }
    if (!std::isfinite(d)) {
        return {0.0f, 0.0f, std::numeric_limits<float>::infinity()};
    }
    const Vec3f v{away.x / d, away.y / d, away.z / d};
    return {Dot(AxisX(maty), v), Dot(AxisY(maty), v), d};
}

int Ship::StepAttack(float dt, int n)
{
    if (!hasTarget) {
        cmdAI = kAiNoTarget;
        return kAiStepFlown;
    }
    const Vec3f q = Position(target->maty);
    if (!aiStateInit) {
        EnterAttack(q);
    }
    AId.chase_time += dt;
    AId.lead_time += dt;
    if (AId.chase_time > kChaseLimit) {
        hasTarget = 0;
        cmdAI = kAiBreakOffLongChase;
    }
    RenewFirePermission(dt, n);
    UpdateLead(q);

    const Alignment al = AlignTo(Add(q, AId.lead));
    Steer(al, kAttackRollGain, kAttackPitchGain);
    u[kThrust] = limit_u[kThrust];
    ChooseFire(al, n);

    AId.target_dist = al.distance;
    if (al.distance < 1.5f * boundRadius) {
        cmdAI = kAiBreakOffTooClose;
    }
    if (target->IsExploding()) {
        hasTarget = 0;
    }
    return kAiStepFlown;
}

void Ship::EnterAttack(const Vec3f& targetPosition)
{
    aiStateInit = 1;
    AId.ev_time = AId.lead_time = AId.chase_time = 0.0f;
    AId.lead = {};
    AId.target_last = targetPosition;
    aiPrevA = aiPrevB = 0.0f;
    AId.target_dist = 1.0f;
    b[kRoll] = lb[kRoll];
    b[kPitch] = lb[kPitch];
}

// The period after which the permission to fire in the wide cone is drawn anew.
void Ship::RenewFirePermission(float dt, int n)
{
    if (AId.ev_time + dt > kLegSeconds * AId.ev_rand) {
        AId.ev_time = 0.0f;
        AId.fire_ok = phase4 >= 2 ? 1 : 0;
        AId.ev_rand = Fraction(n);
    } else {
        AId.ev_time += dt;
    }
}

// Aim ahead by the target's displacement during the shot's flight time, sampled every kLeadSampleSeconds.
void Ship::UpdateLead(const Vec3f& targetPosition)
{
    if (AId.lead_time > kLeadSampleSeconds) {
        const float k = (2.0f * ant + 0.5f) * AId.target_dist / (AId.lead_time * laserSpeed);
        AId.lead = Scale(Sub(targetPosition, AId.target_last), k);
        if (!IsFinite(AId.lead)) {
            AId.lead = {};  // a shot that (nearly) stands still gives no usable lead
        }
        AId.target_last = targetPosition;
        AId.lead_time = 0.0f;
    }
}

// Roll drives a to zero and pitch b, each with its rate damped: the value plus its change since the last step.
void Ship::Steer(const Alignment& al, float rollGain, float pitchGain)
{
    const float dRoll = RateDamping(*this, kRoll);
    const float dPitch = RateDamping(*this, kPitch);
    u[kRoll] = dRoll - rollGain * mass * (2.0f * al.a - aiPrevA);
    u[kPitch] = dPitch - pitchGain * mass * (2.0f * al.b - aiPrevB);
    aiPrevA = al.a;
    aiPrevB = al.b;
}

// Firing cones: s is the squared sine of the angle off the nose (or tail) axis. In the tight cone the ship
// fires at once with alternating guns; outside it, one gun at a time, in the wide cone and with permission.
void Ship::ChooseFire(const Alignment& al, int n)
{
    const float s = al.a * al.a + al.b * al.b;
    const float w = 25.0f * tol + 15.0f;
    const float d2 = al.distance * al.distance;
    bool inTight, inWide;
    if (d2 > 0.0f) {
        const float r = boundRadius / d2;  // own sphere radius over the squared distance
        inTight = w * r / 6.0f > s;
        inWide = w * r > s;
    } else {
        inTight = inWide = w * boundRadius > 0.0f;  // on the aim point: the cones' limit as d shrinks to 0
    }
    if (inTight) {
        AId.fire_ok = 1;
        AId.ev_time = 0.0f;
        AId.ev_rand = Fraction(n);
        if (gunMode != kGunsAlternating) {
            SetGunMode(kGunsAlternating);
        }
        Fire();
    } else {
        if (gunMode != kGunsInTurn) {
            SetGunMode(kGunsInTurn);
        }
        if (AId.fire_ok && inWide) {
            Fire();
        }
    }
}

int Ship::StepEvade(float dt, int n)
{
    float t;
    if (!aiStateInit) {
        aiStateInit = 1;
        b[kRoll] = lb[kRoll];
        b[kPitch] = lb[kPitch];
        AId.ev_int = 0;
        AId.ev_pidx = n % kDirectionCount;
        t = 0.0f;
    } else {
        t = AId.ev_time;
    }
    if (t + dt > kLegSeconds) {
        AId.ev_time = 0.0f;
        AId.ev_pidx = n % kDirectionCount;
        if (AId.ev_int++ > 2) {
            cmdAI = kAiAttack;  // the fourth leg is over
        }
    } else {
        AId.ev_time = t + dt;
    }
    const Alignment al = AlignTo(Scale(directionTable[AId.ev_pidx], kEvadeRange));
    u[kRoll] = -200.0f * mass * al.a;
    u[kPitch] = -100.0f * mass * al.b;
    return kAiStepFlown;
}

int Ship::StepBreakOff(float dt, int n)
{
    float t;
    if (!aiStateInit) {
        aiStateInit = 1;
        aiPrevA = aiPrevB = 0.0f;
        AId.ev_pidx = n % kDirectionCount;
        t = 0.0f;
    } else {
        t = AId.ev_time;
    }
    if (t + dt > kLegSeconds * (1.0f + AId.ev_rand)) {
        AId.ev_time = 0.0f;
        cmdAI = kAiAttack;
        AId.ev_rand = Fraction(n);
    } else {
        AId.ev_time = t + dt;
    }
    Steer(AlignTo(Scale(directionTable[AId.ev_pidx], kBreakOffRange)), kBreakOffRollGain, kBreakOffPitchGain);
    return kAiStepFlown;
}
