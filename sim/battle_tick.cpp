// battle_tick.cpp -- one tick of every ship taking part, with the hit pass over the other living ships
#include "sim/battle_tick.h"

#include "sim/respawn.h"
#include "sim/ship_motion.h"
#include "sim/tuning_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kNeverInside = -1.0f;  // a squared radius below every squared distance
constexpr float kHuge = std::numeric_limits<float>::infinity();

// Bounding spheres of the ships during one step. Matrices do not change within a step (the ships move only
// between sub-steps), so each centre is computed once; a ship that must not be tested (not alive, or the
// shooter) gets kNeverInside. The comparison is the one CheckHit starts with, so a target rejected here would
// be rejected there too.
class HitTargets {
public:
    HitTargets(const ObjectArray<Ship>& ships, unsigned count)
        : m_count(count), m_x(Padded(count)), m_y(Padded(count)), m_z(Padded(count)),
          m_radius2(Padded(count), kNeverInside)
    {
        for (unsigned k = 0; k < count; ++k) {
            const Ship& ship = *ships[k];
            const Vec3f c = ship.BoundingSphereCentre();
            m_x[k] = c.x;
            m_y[k] = c.y;
            m_z[k] = c.z;
            m_radius2[k] = kNeverInside;
            if (ship.IsAlive()) {
                m_radius2[k] = ship.boundRadius * ship.boundRadius;
                Enclose(c, std::fabs(ship.boundRadius));
            }
        }
    }

    unsigned Count() const { return m_count; }
    float Radius2(unsigned k) const { return m_radius2[k]; }
    void SetRadius2(unsigned k, float value) { m_radius2[k] = value; }
    void Exclude(unsigned k) { m_radius2[k] = kNeverInside; }

    bool Inside(unsigned k, const Vec3f& p) const
    {
        return InsideBoundingSphere(m_radius2[k], Vec3f{m_x[k], m_y[k], m_z[k]}, p);
    }

    // A point at least the largest radius outside the box of the living ships' centres, on some axis, is
    // in no sphere: each centre's float difference to it is at least as large (rounding is monotonic).
    // Ships dying later in the tick leave the box larger than needed, which is still safe.
    bool OutsideEverySphere(const Vec3f& p) const
    {
        return m_lo.x - p.x >= m_reach || p.x - m_hi.x >= m_reach || m_lo.y - p.y >= m_reach ||
               p.y - m_hi.y >= m_reach || m_lo.z - p.z >= m_reach || p.z - m_hi.z >= m_reach;
    }

    // Branch-free scan over all ships, so that the common case (no sphere reached) stays cheap; a whole group
    // of ships at a time, which the compiler turns into vector instructions. The padding is never inside.
    bool AnyInside(const Vec3f& p) const
    {
        int any[kGroup] = {};
        for (size_t k = 0; k < m_radius2.size(); k += kGroup) {
            for (size_t j = 0; j < kGroup; ++j) {
                const float dx = m_x[k + j] - p.x, dy = m_y[k + j] - p.y, dz = m_z[k + j] - p.z;
                any[j] |= m_radius2[k + j] > dx * dx + dy * dy + dz * dz;
            }
        }
        return std::any_of(std::begin(any), std::end(any), [](int inside) { return inside != 0; });
    }

private:
    static constexpr size_t kGroup = 4;
    static size_t Padded(unsigned count) { return (count + kGroup - 1) / kGroup * kGroup; }

    // Centres that are not numbers never pass and stay out of the box; an infinite radius makes it endless.
    void Enclose(const Vec3f& c, float radius)
    {
        if (std::isnan(radius) || std::isnan(c.x) || std::isnan(c.y) || std::isnan(c.z)) {
            return;
        }
        m_lo = {std::min(m_lo.x, c.x), std::min(m_lo.y, c.y), std::min(m_lo.z, c.z)};
        m_hi = {std::max(m_hi.x, c.x), std::max(m_hi.y, c.y), std::max(m_hi.z, c.z)};
        m_reach = std::max(m_reach, radius);
    }

    unsigned m_count;
    std::vector<float> m_x, m_y, m_z, m_radius2;
    Vec3f m_lo{kHuge, kHuge, kHuge};
    Vec3f m_hi{-kHuge, -kHuge, -kHuge};
    float m_reach = 0.0f;  // the largest radius of a living ship
};

struct CollisionParts {
    ModelObject* const* parts;
    unsigned count;
};

// One laser in flight against every other living ship, in ship order; the same segment may hit several.
// Returns the number of hits.
int HitPassOfLaser(Ship& shooter, Laser& laser, ObjectArray<Ship>& ships, HitTargets& targets, float dt,
                    const CollisionParts& collision)
{
    const Vec3f end = laser.GetSegment().end;
    if (targets.OutsideEverySphere(end) || !targets.AnyInside(end)) {
        return 0;
    }
    int hits = 0;
    for (unsigned k = 0; k < targets.Count(); ++k) {
        if (!targets.Inside(k, end)) {
            continue;
        }
        Ship& target = *ships[k];
        ModelLine segment = laser.GetSegment();  // the test clips its own copy
        if (target.CheckHit(dt, segment, collision.parts, collision.count)) {
            ++hits;
            shooter.ResetChaseTime();
            laser.SetLife(-1.0f);
            if (!target.IsAlive()) {
                shooter.SetKills(shooter.GetKills() + 1);
                targets.Exclude(k);
            }
        }
    }
    return hits;
}

// Each laser of ship i in flight moves, then at once meets the targets. No laser's pass reads or writes another
// laser, so this gives what moving them all first and then testing them gave, at one visit to each.
int LaserStepOfShip(unsigned i, ObjectArray<Ship>& ships, HitTargets& targets, float dt,
                    const CollisionParts& collision)
{
    Ship& shooter = *ships[i];
    const float ownRadius2 = targets.Radius2(i);
    targets.Exclude(i);  // a ship never tests its own lasers
    int hits = 0;
    // Which lasers fly, gathered without a branch first: a branch on each would be mispredicted often, as
    // the shots in flight follow no pattern. Most are idle, and cost no call.
    static_assert(kLasersPerShip <= 32);
    uint32_t inFlight = 0;
    for (int g = 0; g < kLasersPerShip; ++g) {
        inFlight |= static_cast<uint32_t>(shooter.GetLaser(g)->IsInFlight()) << g;
    }
    for (; inFlight != 0; inFlight &= inFlight - 1) {
        Laser& laser = *shooter.GetLaser(__builtin_ctz(inFlight));
        laser.Update(dt);
        if (laser.IsInFlight()) {  // once per laser, before the targets
            hits += HitPassOfLaser(shooter, laser, ships, targets, dt, collision);
        }
    }
    targets.SetRadius2(i, ownRadius2);
    return hits;
}

// The human player's steering lets go once no pointer or stick has restarted it for a while.
enum class SteerTimeout { InEachStep, Later };

void RunPilot(unsigned i, ObjectArray<Ship>& ships, unsigned shipCount, float dt, const TickPilots& pilots,
              RandomDraw drawRandom, SteerTimeout steerTimeout)
{
    Ship& ship = *ships[i];
    if (!ship.IsAlive()) {
        ship.UpdateDying(dt);
        return;
    }
    if (pilots.aiEnabled && !pilots.HumanFlies(i)) {
        if (ship.StepAI(dt) == kAiStepNeedsTarget) {
            // Any ship may be drawn, this one included; SetTarget refuses it and the next step asks again.
            const unsigned k = static_cast<unsigned>(DrawFraction(drawRandom) * shipCount);
            ship.SetTarget(ships[k].get());
        }
    }
    if (pilots.HumanFlies(i) && steerTimeout == SteerTimeout::InEachStep) {
        ship.UpdateSteerTimeout(dt);
    }
}

// A ship whose state is no longer finite (a tuning it cannot fly, a value from outside) would fail every
// sphere test, so it could never be hit, killed or respawned, and the ships that aim at it would take its
// numbers. It starts a new life before anyone reads it.
void PlaceNonFiniteShipsAnew(ObjectArray<Ship>& ships, unsigned shipCount, float shipRadius, RandomDraw drawRandom)
{
    for (unsigned i = 0; i < shipCount; ++i) {
        if (!ships[i]->IsStateFinite()) {
            RespawnShip(*ships[i], shipRadius, drawRandom);
        }
    }
}

int RunShipStep(ObjectArray<Ship>& ships, unsigned shipCount, float dt, const Model& shipModel,
                const TickPilots& pilots, RandomDraw drawRandom, SteerTimeout steerTimeout)
{
    shipCount = std::min(shipCount, static_cast<unsigned>(ships.size()));
    PlaceNonFiniteShipsAnew(ships, shipCount, shipModel.GetBoundingSphere().radius, drawRandom);
    const CollisionParts collision{shipModel.parts,
                                   static_cast<unsigned>(std::clamp(shipModel.partCount, 0, kMaxPartSlots))};
    HitTargets targets(ships, shipCount);
    int hits = 0;
    for (unsigned i = 0; i < shipCount; ++i) {
        Ship& ship = *ships[i];
        ship.Update(dt);
        hits += LaserStepOfShip(i, ships, targets, dt, collision);
        RunPilot(i, ships, shipCount, dt, pilots, drawRandom, steerTimeout);
    }
    return hits;
}

}  // namespace

int RunShipTick(ObjectArray<Ship>& ships, unsigned shipCount, float dt, const Model& shipModel,
                const TickPilots& pilots, RandomDraw drawRandom)
{
    return RunShipStep(ships, shipCount, dt, shipModel, pilots, drawRandom, SteerTimeout::InEachStep);
}

float ShipStepSeconds(const ObjectArray<Ship>& ships, unsigned count)
{
    count = std::min(count, static_cast<unsigned>(ships.size()));
    float shortest = kMaxShipStepSeconds * kStepsPerDampingTime;
    for (unsigned i = 0; i < count; ++i) {
        shortest = std::min(shortest, ships[i]->DampingTime());
    }
    return StepSecondsFor(shortest);
}

float StepSecondsFor(float shortestDampingTime)
{
    // A state the tuning cannot give (set by hand, or not a number) still leaves a tick a bounded count of steps.
    return std::clamp(shortestDampingTime, kShortestDampingSeconds, kMaxShipStepSeconds * kStepsPerDampingTime) /
           kStepsPerDampingTime;
}

int ShipSubStepCount(float dt, float maxStep)
{
    if (!(dt > maxStep)) {
        return 1;
    }
    const float simulated = std::min(dt, kMaxSimulatedStallSeconds);
    return static_cast<int>(std::ceil(simulated / maxStep));
}

int RunShipTickInSteps(ObjectArray<Ship>& ships, unsigned shipCount, float dt, const Model& shipModel,
                       const TickPilots& pilots, RandomDraw drawRandom)
{
    const int steps = ShipSubStepCount(dt, ShipStepSeconds(ships, shipCount));
    if (steps == 1) {
        return RunShipTick(ships, shipCount, dt, shipModel, pilots, drawRandom);
    }
    shipCount = std::min(shipCount, static_cast<unsigned>(ships.size()));
    const float step = std::min(dt, kMaxSimulatedStallSeconds) / static_cast<float>(steps);
    int hits = 0;
    for (int s = 0; s < steps; ++s) {
        // The frame after the tick applies the last step's motion, as after a tick at the normal rate.
        if (s > 0) {
            ApplyFleetMotion(ships, shipCount);
        }
        hits += RunShipStep(ships, shipCount, step, shipModel, pilots, drawRandom, SteerTimeout::Later);
    }
    // The pointer and the sticks restart the timeout once per tick, so it counts the tick as one.
    if (shipCount > 0 && pilots.HumanFlies(0) && ships[0]->IsAlive()) {
        ships[0]->UpdateSteerTimeout(dt);
    }
    return hits;
}
