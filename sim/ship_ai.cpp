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
        return 2;
    }
    aiLastCmd = cmdAI;
    switch (cmdAI) {
    case kAiNoTarget:
        hasTarget = 0;
        return 0;
    case kAiEvade:
        return StepEvade(dt, n);
    case kAiAttack:
        return StepAttack(dt, n);
    case kAiBreakOffLongChase:
    case kAiBreakOffTooClose:
        return StepBreakOff(dt, n);
    default:
        return 0;  // no such command (1 included): ask for a target
    }
}

// Standing exactly on the aim point leaves the direction undefined: no steering correction then. An aim
// point (or a place of its own) that is not finite is out of reach: no correction, no fire, no break-off.
Ship::Alignment Ship::AlignTo(const Vec3f& aimPoint) const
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
        return 1;
    }
    const Vec3f q = Position(target->maty);
    if (!aiStateInit) {
        aiStateInit = 1;
        AId.ev_time = AId.lead_time = AId.chase_time = 0.0f;
        AId.lead = {};
        AId.target_last = q;
        aiPrevA = aiPrevB = 0.0f;
        AId.target_dist = 1.0f;
        b[2] = lb[2];
        b[0] = lb[0];
    }
    AId.chase_time += dt;
    AId.lead_time += dt;
    if (AId.chase_time > kChaseLimit) {
        hasTarget = 0;
        cmdAI = kAiBreakOffLongChase;
    }

    if (AId.ev_time + dt > kLegSeconds * AId.ev_rand) {
        AId.ev_time = 0.0f;
        AId.fire_ok = phase4 >= 2 ? 1 : 0;
        AId.ev_rand = Fraction(n);
    } else {
        AId.ev_time += dt;
    }

    // Aim ahead by the target's displacement during the shot's flight time.
    if (AId.lead_time > kLeadSampleSeconds) {
        const float k = (2.0f * ant + 0.5f) * AId.target_dist / (AId.lead_time * laserSpeed);
        AId.lead = Scale(Sub(q, AId.target_last), k);
        if (!std::isfinite(AId.lead.x) || !std::isfinite(AId.lead.y) || !std::isfinite(AId.lead.z)) {
            AId.lead = {};  // a shot that (nearly) stands still gives no usable lead
        }
        AId.target_last = q;
        AId.lead_time = 0.0f;
    }

    const Alignment al = AlignTo(Add(q, AId.lead));
    const float dRoll = RateDamping(*this, 2);
    const float dPitch = RateDamping(*this, 0);
    u[2] = dRoll - 2000.0f * mass * (2.0f * al.a - aiPrevA);
    u[0] = dPitch - 1000.0f * mass * (2.0f * al.b - aiPrevB);
    u[3] = limit_u[3];

    // Firing cones: s is the squared sine of the angle off the nose (or tail) axis.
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
        if (gunMode != 2) {
            SetGunMode(2);
        }
        Fire();
    } else {
        if (gunMode != 1) {
            SetGunMode(1);
        }
        if (AId.fire_ok && inWide) {
            Fire();
        }
    }

    AId.target_dist = al.distance;
    aiPrevA = al.a;
    aiPrevB = al.b;
    if (al.distance < 1.5f * boundRadius) {
        cmdAI = kAiBreakOffTooClose;
    }
    if (target->IsExploding()) {
        hasTarget = 0;
    }
    return 1;
}

int Ship::StepEvade(float dt, int n)
{
    float t;
    if (!aiStateInit) {
        aiStateInit = 1;
        b[2] = lb[2];
        b[0] = lb[0];
        AId.ev_int = 0;
        AId.ev_pidx = n % 27;
        t = 0.0f;
    } else {
        t = AId.ev_time;
    }
    if (t + dt > kLegSeconds) {
        AId.ev_time = 0.0f;
        AId.ev_pidx = n % 27;
        if (AId.ev_int++ > 2) {
            cmdAI = kAiAttack;  // the fourth leg is over
        }
    } else {
        AId.ev_time = t + dt;
    }
    const Alignment al = AlignTo(Scale(directionTable[AId.ev_pidx], kEvadeRange));
    u[2] = -200.0f * mass * al.a;
    u[0] = -100.0f * mass * al.b;
    return 1;
}

int Ship::StepBreakOff(float dt, int n)
{
    float t;
    if (!aiStateInit) {
        aiStateInit = 1;
        aiPrevA = aiPrevB = 0.0f;
        AId.ev_pidx = n % 27;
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
    const Alignment al = AlignTo(Scale(directionTable[AId.ev_pidx], kBreakOffRange));
    const float dRoll = RateDamping(*this, 2);
    const float dPitch = RateDamping(*this, 0);
    u[2] = dRoll - 1000.0f * mass * (2.0f * al.a - aiPrevA);
    u[0] = dPitch - 500.0f * mass * (2.0f * al.b - aiPrevB);
    aiPrevA = al.a;
    aiPrevB = al.b;
    return 1;
}
