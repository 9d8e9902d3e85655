// ship.cpp -- construction, placement for a new life, tuning values, guns, bounding sphere and the debug dump
#include "sim/ship.h"

#include "sim/tuning_record.h"
#include "sim/finite_or.h"
#include "sim/float_bits.h"
#include "sim/tuning_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Place writes this over the first three entries of limit_u, so after a placement only the thrust
// entry still holds the tuned limit.
constexpr float kRotationLimit = 760.0f;
constexpr float kLastGunDelay = 0.2f;

Matrix4f TranslationMatrix(float x, float y, float z)
{
    Matrix4f m = Matrix4f::Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// The first two choices read the tuned pair. A value drawn at placement leaves the switch and
// returns `placed`, which Place takes from its aiPick argument.
float PickAIValue(const float values[2], int mode, float placed)
{
    switch (ChooseAIValue(mode)) {
        case AIValueChoice::First:
            return values[0];
        case AIValueChoice::Second:
            return values[1];
        case AIValueChoice::DrawnAtPlacement:
            break;
    }
    return placed;
}

// The fallback works entry by entry: if only from[2] is NaN, to[2] becomes builtIn[2] and the
// other entries keep their tuned values. All three arrays must hold at least `count` floats.
void CopyFinite(float* to, const float* from, const float* builtIn, int count)
{
    for (int i = 0; i < count; ++i) {
        to[i] = FiniteOr(from[i], builtIn[i]);
    }
}

}  // namespace

Ship::Ship(int id) : ID(id), posRef(nullptr), maty(TranslationMatrix(0.0f, 0.0f, -50.0f))
{
    // This address stays right for the ship's whole life, because copying is deleted and Place
    // assigns into maty rather than replacing it.
    posRef = &maty[12];
    lasers.reserve(kLasersPerShip);
    for (int i = 0; i < kLasersPerShip; ++i) {
        lasers.emplace_back(laserSpeed);
    }
    sparks.reserve(kSparksPerShip);
    for (int i = 0; i < kSparksPerShip; ++i) {
        sparks.push_back(std::make_unique<HitSpark>());
    }
}

// Starts a new life but keeps what belongs to the round or the tuning: kills, deaths, guns, mass
// and damping. Call it after ApplyParameters, since it reads limit_u[kThrust] and the AI value
// pairs that ApplyParameters fills.
void Ship::Place(float x, float y, float z, const Vec3f& aiPick, float q0, float q1, float q2, float q3)
{
    // Only the hasTarget flag is cleared; the `target` pointer keeps its old value, so the flag
    // has to be asked first.
    trigger = steerActive = hasTarget = cmdAI = aiStateInit = aiLastCmd = 0;
    AId.fire_ok = AId.ev_pidx = 0;
    steerTimer = shotTimer = AId.ev_time = AId.lead_time = 0.0f;
    AId.ev_rand = 1.0f;
    gunMode = kGunsInTurn;

    DMd.Damage = DMd.hitCount = 0;
    DMd.hitWindow = DMd.deathTimer = DMd.explosionAge = 0.0f;
    DMd.exploding = 0;
    DMd.alive = 1;
    DMd.hullVisible = 1;

    for (int k = 0; k < 3; ++k) {
        u[k] = 0.0f;
        limit_u[k] = kRotationLimit;
    }
    std::fill(std::begin(dq), std::end(dq), 0.0f);
    u[kThrust] = limit_u[kThrust];  // every placed ship starts at full thrust

    q[kPitch] = q0;
    q[kYaw] = q1;
    q[kRoll] = q2;
    q[kThrust] = q3;
    std::copy(std::begin(q), std::end(q), std::begin(q_drawn));  // nothing left for drawing to apply
    // A fresh translation also drops the last life's orientation. The angles passed in go to q
    // alone and do not turn this matrix.
    maty = TranslationMatrix(x, y, z);

    // The components of aiPick are not in the order of these lines: x is for ant, y for tol and z
    // for react.
    tol = PickAIValue(tolVal, modeTol, aiPick.y);
    ant = PickAIValue(antVal, modeAnt, aiPick.x);
    react = PickAIValue(reactVal, modeReact, aiPick.z);
}

bool Ship::IsStateFinite() const
{
    // Every ship is asked before every step: the exponents' bits, gathered without a branch, answer it at a
    // small part of the cost of asking value by value.
    uint32_t allOnes = 0;
    // A float is infinite or NaN exactly when its exponent bits are all ones. 1.0f is 0x3F800000
    // and adds 0; infinity is 0x7F800000 and adds 1, which the OR then keeps whatever follows.
    const auto gather = [&allOnes](const float* begin, const float* end) {
        for (const float* v = begin; v != end; ++v) {
            allOnes |= static_cast<uint32_t>((FloatBits(*v) & kFloatExponentBits) == kFloatExponentBits);
        }
    };
    gather(std::begin(maty.m), std::end(maty.m));
    gather(std::begin(q), std::end(q));
    gather(std::begin(q_drawn), std::end(q_drawn));
    gather(std::begin(dq), std::end(dq));
    gather(std::begin(u), std::end(u));
    return allOnes == 0;
}

// Unlike Place, this moves the ship and revives it while keeping its orientation, controls,
// coordinates, timers and AI state.
void Ship::PlaceAt(float x, float y, float z)
{
    DMd.Damage = 0;
    maty[12] = x;
    maty[13] = y;
    maty[14] = z;
    DMd.hullVisible = 1;
    DMd.alive = 1;
    DMd.exploding = 0;
}

void Ship::ApplyParameters(const GameParameters& p)
{
    const GameParameters builtIn;
    modeDelay[0] = 0.0f;
    // Gun modes count from 1, so the three times land in modeDelay[1] to modeDelay[3] and gunMode
    // can index the array directly.
    CopyFinite(modeDelay + kGunsInTurn, p.gun_times, builtIn.gun_times, kGunModeCount);
    CopyFinite(limit_u, p.ship_limit_u, builtIn.ship_limit_u, 4);
    CopyFinite(lb, p.ship_lb, builtIn.ship_lb, 4);
    std::copy(std::begin(lb), std::end(lb), std::begin(b));
    CopyFinite(hb, p.ship_hb, builtIn.ship_hb, 4);
    // Must follow the copies into lb and hb: StrongestDamping reads both, and the mass is checked
    // against its result.
    mass = UsableMass(p.ship_mass, builtIn.ship_mass, StrongestDamping());
    DMd.deathThreshold = DeathThreshold(p.ship_death, builtIn.ship_death);
    laserSpeed = FiniteOr(p.laser_velocity, builtIn.laser_velocity);

    // Until the next placement the second value of each AI key is in use, whatever the mode.
    CopyFinite(tolVal, p.AI_pilot_tolprecision, builtIn.AI_pilot_tolprecision, 2);
    CopyFinite(antVal, p.AI_pilot_anticipation, builtIn.AI_pilot_anticipation, 2);
    CopyFinite(reactVal, p.AI_pilot_reaction, builtIn.AI_pilot_reaction, 2);
    tol = tolVal[1];
    ant = antVal[1];
    react = reactVal[1];
    modeTol = p.AI_pilot_tolprecision_mode;
    modeAnt = p.AI_pilot_anticipation_mode;
    modeReact = p.AI_pilot_reaction_mode;

    for (Laser& laser : lasers) {
        laser.ApplyParameters(p);
    }
}

void Ship::SetBoundingSphere(float radius, float cx, float cy, float cz)
{
    // The centre is in the ship's own axes; BoundingSphereCentre gives it in world coordinates at
    // the current matrix.
    boundRadius = radius;
    boundCentre = {cx, cy, cz};
}

void Ship::SetGuns(const GunMount* mounts, int count)
{
    // A negative count leaves the ship without guns, and mounts past kMaxGunMounts are ignored.
    gunCount = std::clamp(count, 0, kMaxGunMounts);
    for (int i = 0; i < gunCount; ++i) {
        guns[i].position = IsFinite(mounts[i].position) ? mounts[i].position : Vec3f{};
        // A mount whose two points coincide has no direction; such a gun fires straight ahead.
        guns[i].direction = IsFinite(mounts[i].direction) ? mounts[i].direction : Vec3f{0.0f, 0.0f, -1.0f};
        guns[i].spare = 0.0f;
    }
    // Comes after the loop, which sets every gun idle: three guns end with delays 0, 0 and 0.2.
    // With no guns the index would be -1, hence the test.
    if (gunCount > 0) {
        guns[gunCount - 1].spare = kLastGunDelay;
    }
}

void Ship::DumpState() const
{
    std::printf("ID=%d\n", ID);
    std::printf("cmdAI=%d, AId.ev_pidx=%d, AId.ev_int=%d, DMd.Damage=%d\n", cmdAI, AId.ev_pidx, AId.ev_int, DMd.Damage);
    std::printf("RadarVec[0]=%f  RadarVec[1]=%f  RadarVec[2]=%f RadarVec[3]=%f\n", RadarVec[0], RadarVec[1],
                RadarVec[2], RadarVec[3]);
    // maty is column-major, so stepping the index by 4 prints one row per line, with the position
    // as the last number.
    std::printf("maty[0]=%f  maty[4]=%f  maty[8]=%f maty[12]=%f\n", maty[0], maty[4], maty[8], maty[12]);
    std::printf("maty[1]=%f  maty[5]=%f  maty[9]=%f maty[13]=%f\n", maty[1], maty[5], maty[9], maty[13]);
    std::printf("maty[2]=%f  maty[6]=%f  maty[10]=%f maty[14]=%f\n\n", maty[2], maty[6], maty[10], maty[14]);
}
