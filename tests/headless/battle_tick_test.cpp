// battle_tick_test.cpp -- the ships' part of a tick: hits over several ships, kills, dying ships, pilots
#include "app/game_parameters.h"
#include "sim/battle_tick.h"
#include "sim/frame_effects.h"
#include "sim/ship_motion.h"
#include "tests/headless/ship_test_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <random>

namespace {

using ship_test::PlaceShip;

// The value FixedDraw returns for every random draw. The tests share it and it keeps its last
// value from one to the next, so a test whose result depends on the draw sets it before its tick.
int g_draw = 0;
int FixedDraw() { return g_draw; }

// Ships in a row along -Z, each with the unit box as its only part and a sphere of radius 5.
struct Arena {
    ObjectArray<Ship> ships;
    Model model;

    // Neighbours stand 10 units apart, so their spheres of radius 5 just touch. boxHalf is half
    // the cube's edge: at the default 1, ship 1 at z = -10 has its box from z = -9 to -11.
    explicit Arena(int count, float boxHalf = 1.0f)
    {
        model.objects.push_back(MakeBoxPart({-boxHalf, -boxHalf, -boxHalf}, {boxHalf, boxHalf, boxHalf}));
        // parts holds a raw pointer to the box that objects owns. The hit test is handed parts and
        // partCount, so both are set along with the object.
        model.parts[0] = model.objects[0].get();
        model.partCount = 1;
        for (int i = 0; i < count; ++i) {
            ships.push_back(std::make_unique<Ship>(i));
            PlaceShip(*ships[i], {0, 0, -10.0f * i});
            ships[i]->SetBoundingSphere(5.0f, 0, 0, 0);
            ships[i]->SetInput(3, 0.0f);
        }
    }

    // A laser of ship `shooter` that this tick's update (dt 0.01) carries from z0 to z1 along -Z.
    void Shot(int shooter, int g, float z0, float z1)
    {
        Laser& laser = *ships[shooter]->GetLaser(g);
        laser.prevPos = {0, 0, z0};
        laser.pos = {0, 0, z0};
        // The tick multiplies by the 0.01 divided out here: a shot from -2 to -10.5 gets -850
        // units a second and moves -8.5 in the tick. Tick has to keep the same dt.
        laser.vel = {0, 0, (z1 - z0) / 0.01f};
        laser.life = 1.0f;
    }

    void Tick(TickPilots pilots = {}) { RunShipTick(ships, unsigned(ships.size()), 0.01f, model, pilots, FixedDraw); }
};

// Box 1 covers z from -9 to -11 and box 2 from -10 to -12, so the end at -10.5 lies in both. A
// loop that stopped at the first ship hit would leave ship 2 undamaged and the shooter with one
// kill.
TEST(BattleTick, OneShotThroughTwoShipsHitsBothAndCreditsBothKills)
{
    // Ships 1 and 2 at z = -10 and -11 overlap; the shot ends inside both spheres and both boxes.
    Arena arena(3);
    PlaceShip(*arena.ships[2], {0, 0, -11});
    arena.ships[1]->DMd.deathThreshold = 0;
    arena.ships[2]->DMd.deathThreshold = 0;
    arena.ships[0]->AId.chase_time = 30.0f;
    arena.Shot(0, 0, -2, -10.5f);
    arena.Tick();
    EXPECT_EQ(arena.ships[1]->DMd.Damage, 1);
    EXPECT_EQ(arena.ships[2]->DMd.Damage, 1);
    EXPECT_EQ(arena.ships[0]->GetKills(), 2);
    EXPECT_FLOAT_EQ(arena.ships[0]->GetLaser(0)->GetLife(), -1.0f);
    EXPECT_FLOAT_EQ(arena.ships[0]->AId.chase_time, 0.0f);
    EXPECT_FLOAT_EQ(arena.ships[0]->GetLaser(0)->GetSegment().start.z, -2.0f) << "the laser keeps its own segment";
}

// If the pilot stepped first, chase_time would reach 30.01 and then be reset to 0. The expected
// 0.01 comes out when the reset is first and the attack step adds the tick to it.
TEST(BattleTick, ThePilotStepsAfterTheHitPass)
{
    // The hit restarts the shooter's chase time; its attack step in the same tick then counts the tick.
    Arena arena(2);
    Ship& shooter = *arena.ships[0];
    shooter.SetTarget(arena.ships[1].get());
    shooter.AId.chase_time = 30.0f;
    shooter.aiStateInit = 1;
    shooter.aiLastCmd = kAiAttack;
    arena.Shot(0, 0, -2, -9.5f);
    arena.Tick({1, 1});
    ASSERT_EQ(arena.ships[1]->DMd.Damage, 1);
    EXPECT_FLOAT_EQ(shooter.AId.chase_time, 0.01f);
}

// Both lasers fly the same line into ship 1. The first kills it at threshold 0; the second then
// finds no living target, so it adds neither damage nor a second kill and keeps its life.
TEST(BattleTick, DeadTargetsAreNoLongerTested)
{
    Arena arena(2);
    arena.ships[1]->DMd.deathThreshold = 0;
    arena.Shot(0, 0, -2, -9.5f);
    arena.Shot(0, 1, -2, -9.5f);
    arena.Tick();
    EXPECT_EQ(arena.ships[1]->DMd.Damage, 1);
    EXPECT_EQ(arena.ships[0]->GetKills(), 1);
    EXPECT_GT(arena.ships[0]->GetLaser(1)->GetLife(), 0.0f) << "the second shot flies on";
}

TEST(BattleTick, ADyingShipStillMovesSpinsAndItsLasersStillHit)
{
    Arena arena(2);
    Ship& dying = *arena.ships[0];
    // Dead before the tick starts, so the death timer gets the full 0.01 s.
    dying.DMd.alive = 0;
    // 100 degrees a second over 0.01 s make the 1 degree expected of the coordinate below.
    dying.dq[1] = 100.0f;
    arena.Shot(0, 0, -2, -9.5f);
    arena.Tick();
    EXPECT_FLOAT_EQ(dying.GetCoordinate(1), 1.0f) << "Update ran";
    EXPECT_FLOAT_EQ(dying.DMd.deathTimer, 0.01f) << "the death spin ran";
    EXPECT_EQ(arena.ships[1]->DMd.Damage, 1);
    EXPECT_EQ(dying.DMd.Damage, 0) << "a ship does not test its own lasers";
}

// The index is (draw & 0x7FFF) / 32768 times the ship count, rounded down. With two ships, 16384
// gives 1, 32767 gives 1.99994 and so 1, 32768 is masked to 0, and INT_MAX and -1 are both masked
// to 32767.
TEST(BattleTick, TargetDrawCoversEveryShipIncludingTheOneAsking)
{
    const struct {
        int draw;
        int cmdAfter;
    } cases[] = {
        {0, 3},            // ship 0
        {16384, 0},        // half way: ship 1 itself, refused
        {32767, 0},        // the top of the range stays inside the array
        {32768 + 0, 3},    // a wider draw is cut to 0..32767
        {INT_MAX, 0},
        {-1, 0},
    };
    for (const auto& c : cases) {
        Arena arena(2);
        g_draw = c.draw;
        // With the AI on and ship 0 left to the player, ship 1 is the one ship that asks for a
        // target: its command becomes 3 when it draws ship 0 and stays 0 when it draws itself.
        arena.Tick({1, 0});
        EXPECT_EQ(arena.ships[1]->cmdAI, c.cmdAfter) << "draw " << c.draw;
    }
}

// The AI flies ship 0 when it is enabled and playerKind is not 0. The steering timeout depends on
// playerKind 0 alone, with the AI on or off, and ship 1 follows aiEnabled.
TEST(BattleTick, PilotsByPlayerKind)
{
    const struct {
        int aiEnabled, playerKind;
        bool aiFliesShip0, steerTimeoutRuns;
    } cases[] = {{1, 0, false, true}, {1, 1, true, false}, {0, 1, false, false}, {0, 0, false, true}};
    for (const auto& c : cases) {
        Arena arena(2);
        Ship& player = *arena.ships[0];
        player.RestartSteerTimeout();
        g_draw = 16384;  // ship 1
        arena.Tick({c.aiEnabled, c.playerKind});
        EXPECT_EQ(player.frameCount == 1, c.aiFliesShip0) << c.aiEnabled << c.playerKind;
        EXPECT_EQ(player.steerTimer > 0.0f, c.steerTimeoutRuns) << c.aiEnabled << c.playerKind;
        EXPECT_EQ(arena.ships[1]->frameCount, c.aiEnabled);
    }
}

// The tick's steps written out plainly, one hit test per (laser in flight, other living ship).
void PlainTick(ObjectArray<Ship>& ships, float dt, const Model& model, const TickPilots& pilots, RandomDraw draw)
{
    const unsigned n = unsigned(ships.size());
    // Ships take their whole turn one after another, so order shows in the outcome: a ship killed
    // by a lower-numbered one gets no pilot step this tick, while one killed by a higher-numbered
    // one has already had it.
    for (unsigned i = 0; i < n; ++i) {
        Ship& s = *ships[i];
        s.Update(dt);
        for (int g = 0; g < kLasersPerShip; ++g) {
            s.GetLaser(g)->Update(dt);
        }
        for (int g = 0; g < kLasersPerShip; ++g) {
            Laser& laser = *s.GetLaser(g);
            // Tested after the update, so a laser whose life runs out in this tick hits nothing.
            if (laser.GetLife() <= 0.0f) {
                continue;
            }
            for (unsigned k = 0; k < n; ++k) {
                Ship& t = *ships[k];
                // Looked up again for each laser, so a ship killed by one laser is skipped by the
                // next.
                if (k == i || !t.IsAlive()) {
                    continue;
                }
                // CheckHit may write to the line it is given. A fresh copy per target keeps that
                // away from the laser and from the next ship's test.
                ModelLine copy = laser.GetSegment();
                if (t.CheckHit(dt, copy, model.parts, unsigned(model.partCount))) {
                    s.ResetChaseTime();
                    // This ends the laser for later ticks, but the loop over k goes on with the
                    // same segment, so one shot can hit several ships.
                    laser.SetLife(-1.0f);
                    // The target was alive when the test above let it through, so being dead now
                    // means that this hit killed it, and a kill is credited once.
                    if (!t.IsAlive()) {
                        s.SetKills(s.GetKills() + 1);
                    }
                }
            }
        }
        if (!s.IsAlive()) {
            s.UpdateDying(dt);
            continue;
        }
        // The order of the conditions matters: StepAI runs just for ships the AI flies, and draw()
        // is called just when StepAI returns 0. A draw more or less would shift the targets picked
        // after it.
        if (pilots.aiEnabled && (i != 0 || pilots.playerKind != 0) && s.StepAI(dt) == 0) {
            s.SetTarget(ships[unsigned((draw() & 0x7FFF) / 32768.0 * n)].get());
        }
        if (i == 0 && pilots.playerKind == 0) {
            s.UpdateSteerTimeout(dt);
        }
    }
}

unsigned g_sequence = 0;
// Yields 0, 7919, 15838 and so on within 0..32767; the odd factor makes it pass through all 32768
// values before repeating. Two loops started at 0 get the same targets as long as they draw
// equally often and in the same order.
int SequenceDraw() { return int((g_sequence++ * 7919u) & 0x7FFF); }

// A crowded fight: ships packed closely and turning, lasers flying at them from all sides.
void Scatter(Arena& arena, unsigned seed)
{
    // The same seed gives the two arenas of a comparison the same numbers, since both run through
    // these calls in the same order. The distributions may differ between standard libraries, so
    // no expectation rests on exact places.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> spread(-25.0f, 25.0f), unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> anyShip(0, int(arena.ships.size()) - 1);
    for (auto& ship : arena.ships) {
        PlaceShip(*ship, {spread(random), spread(random), spread(random)});
        ship->DMd.deathThreshold = 2;
        for (int axis = 0; axis < 3; ++axis) {
            ship->dq[axis] = 40.0f * unit(random);
        }
    }
    for (auto& ship : arena.ships) {
        for (int g = 0; g < kLasersPerShip; ++g) {
            Laser& laser = *ship->GetLaser(g);
            const Vec3f aim = Position(arena.ships[anyShip(random)]->maty);
            const Vec3f from{spread(random), spread(random), spread(random)};
            // The start is 2 * from away from the aim and the velocity is -10 * from, so a laser
            // reaches its aim after 0.2 s, ten ticks of 0.02. The added velocity of up to 20 per
            // axis puts it off by at most 4 units there.
            laser.pos = laser.prevPos = Add(aim, Scale(from, 2.0f));
            laser.vel = Add(Scale(from, -10.0f), Vec3f{20 * unit(random), 20 * unit(random), 20 * unit(random)});
            // Runs from -0.2 to 1.8, so about one laser in ten starts out spent and has to be
            // passed over.
            laser.life = unit(random) + 0.8f;
        }
    }
}

TEST(BattleTick, SameOutcomeAsThePlainLoopInACrowdedFight)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // With a half edge of 3.5 the box's corners lie 3.5 * sqrt(3), about 6.06, from the
        // centre, outside the sphere of radius 5. Sphere and box can therefore disagree about a
        // shot, and both loops must settle it alike.
        Arena quick(12, 3.5f), plain(12, 3.5f);
        Scatter(quick, seed);
        Scatter(plain, seed);
        const TickPilots pilots{1, 1};
        g_sequence = 0;
        for (int t = 0; t < 30; ++t) {
            RunShipTick(quick.ships, 12, 0.02f, quick.model, pilots, SequenceDraw);
            for (auto& ship : quick.ships) {
                ApplyShipMotion(*ship);
            }
        }
        // Rewound so that the plain loop sees the draws the quick one saw.
        g_sequence = 0;
        for (int t = 0; t < 30; ++t) {
            PlainTick(plain.ships, 0.02f, plain.model, pilots, SequenceDraw);
            for (auto& ship : plain.ships) {
                ApplyShipMotion(*ship);
            }
        }
        // Summed so that a seed in which nothing was hit fails instead of passing on two untouched
        // fleets.
        int damage = 0;
        for (int i = 0; i < 12; ++i) {
            const Ship& a = *quick.ships[i];
            const Ship& b = *plain.ships[i];
            damage += a.DMd.Damage;
            EXPECT_EQ(a.DMd.Damage, b.DMd.Damage) << "seed " << seed << " ship " << i;
            EXPECT_EQ(a.kills, b.kills) << "seed " << seed << " ship " << i;
            EXPECT_EQ(a.cmdAI, b.cmdAI) << "seed " << seed << " ship " << i;
            for (int k = 0; k < 16; ++k) {
                // Exact equality of floats on purpose: the quick tick has to do the same
                // arithmetic in the same order, not just come close.
                EXPECT_EQ(a.maty[k], b.maty[k]) << "seed " << seed << " ship " << i;
            }
            for (int g = 0; g < kLasersPerShip; ++g) {
                EXPECT_EQ(a.lasers[g].life, b.lasers[g].life) << "seed " << seed << " ship " << i;
            }
        }
        EXPECT_GT(damage, 0) << "seed " << seed << ": the fight should see hits";
    }
}

}  // namespace

// The count is dt / maxStep rounded up, at least 1, with dt cut to 10 s first: 0.02 s is 1.2 steps
// of 1/60 and so 2, and 3600 s count as 10 s, which is 600. Zero, negative and NaN ticks take one
// step.
TEST(BattleTickInSteps, LongTicksSplitIntoEqualStepsOfAtMostTheLongestStep)
{
    const struct {
        float dt, maxStep;
        int steps;
    } cases[] = {{0.0f, 1.0f / 60, 1},      {0.0001f, 1.0f / 60, 1}, {1.0f / 60, 1.0f / 60, 1}, {0.02f, 1.0f / 60, 2},
                 {0.25f, 1.0f / 60, 15},    {1.0f, 1.0f / 60, 60},   {5.0f, 1.0f / 60, 300},    {10.0f, 1.0f / 60, 600},
                 {3600.0f, 1.0f / 60, 600}, {INFINITY, 1.0f / 60, 600}, {NAN, 1.0f / 60, 1},    {-1.0f, 1.0f / 60, 1},
                 {0.1f, 0.001f, 100},       {0.0005f, 0.001f, 1},    {3600.0f, 0.001f / 6, 60000}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShipSubStepCount(c.dt, c.maxStep), c.steps) << c.dt << " in steps of " << c.maxStep;
    }
}

// Ships tuned with this mass and release damping on every axis, as New Game hands them param.txt.
void Tune(Arena& arena, float mass, float releaseDamping)
{
    GameParameters params;
    params.ship_mass = mass;
    std::fill(std::begin(params.ship_hb), std::end(params.ship_hb), releaseDamping);
    for (auto& ship : arena.ships) {
        // Thrust is zeroed after the parameters are applied, so it holds whatever input they
        // bring.
        ship->ApplyParameters(params);
        ship->SetInput(kThrust, 0.0f);
    }
}

// The damping time is mass over the size of the damping, whatever its sign: 0.5 / 100 = 0.005 s, a
// sixth of which is the step. 100 / 100 = 1 s runs into the upper limit of 1/60, and 0.01 / 100 is
// raised to 0.001 s.
TEST(BattleTickInSteps, TheLongestStepIsASixthOfTheShortestDampingTimeAndAtMostASixtiethOfASecond)
{
    const struct {
        float mass, releaseDamping, step;
    } cases[] = {{10.0f, -100.0f, 1.0f / 60},   {100.0f, -100.0f, 1.0f / 60}, {0.5f, -100.0f, 0.005f / 6},
                 {1.0f, -0.0f, 1.0f / 60},      {0.5f, 100.0f, 0.005f / 6},   {0.01f, -100.0f, 0.001f / 6},
                 {1e-30f, -1e30f, 0.001f / 6}};
    for (const auto& c : cases) {
        Arena arena(3);
        Tune(arena, 10.0f, -100.0f);
        Tune(arena, c.mass, c.releaseDamping);
        arena.ships[2]->mass = 10.0f;  // the shortest damping time among the ships counts
        EXPECT_FLOAT_EQ(ShipStepSeconds(arena.ships, 3), c.step) << c.mass << " " << c.releaseDamping;
        EXPECT_FLOAT_EQ(ShipStepSeconds(arena.ships, 0), 1.0f / 60) << "no ships, no damping";
    }
}

TEST(BattleTickInSteps, OfALongStallTheShipsFlyTenSeconds)
{
    for (const float stall : {10.0f, 15.0f, 3600.0f}) {
        Arena arena(1);
        Ship& ship = *arena.ships[0];
        RunShipTickInSteps(arena.ships, 1, stall, arena.model, {}, FixedDraw);
        EXPECT_NEAR(ship.shotTimer, 10.0f, 1e-3f) << stall;
    }
}

TEST(BattleTickInSteps, EveryTuningTheShipsTakeLetsAReleasedTurnDieAwayInAHitch)
{
    // Light ships, or strong release damping: a 1/60 s step multiplies the rate by 1 - 100 / 60 / 0.5 = -2.3.
    const struct {
        float mass, releaseDamping;
    } cases[] = {{0.5f, -100.0f}, {10.0f, -100.0f}, {0.1f, -100.0f}, {0.0001f, -100.0f}, {0.2f, -10000.0f},
                 {1e6f, -100.0f}, {0.0f, -100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << ", release damping " << c.releaseDamping);
        Arena arena(1);
        Tune(arena, c.mass, c.releaseDamping);
        Ship& ship = *arena.ships[0];
        ship.dq[1] = 190.0f;  // a held turn
        ship.SelectDamping(1, 1);
        float previous = ship.dq[1];
        for (const float hitch : {0.1f, 0.25f, 1.0f / 60, 1.0f, 0.004f}) {
            // At mass 0.5 the step is 0.005 / 6 s, so each one multiplies the rate by 1 - 100 *
            // (0.005 / 6) / 0.5 = 5/6. The rate shrinks without changing sign, whatever the hitch.
            RunShipTickInSteps(arena.ships, 1, hitch, arena.model, {}, FixedDraw);
            EXPECT_LE(ship.dq[1], previous) << "a hitch of " << hitch << " s";
            EXPECT_GE(ship.dq[1], 0.0f) << "no overshoot";
            previous = ship.dq[1];
        }
        // Strict here but not in the loop, where the rate may already be 0. At mass 1e6 the 1.37 s
        // of hitches take off just 190 * 0.0001 * 1.37, about 0.026.
        EXPECT_LT(ship.dq[1], 190.0f);
    }
}

TEST(BattleTickInSteps, ShipsFlyAndTheirBoltsMoveWithinALongTick)
{
    // Ship 1 cruises along -Z at 50 units a second; its bolt flies along +X.
    Arena arena(2);
    Ship& cruiser = *arena.ships[1];
    // Without damping on this axis the 50 units a second stay constant, so the distances below are
    // plain products.
    cruiser.b[3] = 0.0f;
    cruiser.dq[3] = 50.0f;
    Laser& bolt = *cruiser.GetLaser(0);
    bolt.pos = bolt.prevPos = {100, 0, 0};
    bolt.vel = {20, 0, 0};
    bolt.life = 5.0f;
    const float z0 = cruiser.GetMatrix()[14];

    RunShipTickInSteps(arena.ships, 2, 1.0f, arena.model, {}, FixedDraw);
    // All but the last sixtieth of a second is already in the matrices; the next frame applies the rest.
    EXPECT_NEAR(cruiser.GetMatrix()[14], z0 - 50.0f * 59.0f / 60.0f, 0.01f);
    EXPECT_NEAR(cruiser.BoundingSphereCentre().z, z0 - 50.0f * 59.0f / 60.0f, 0.01f) << "the hit test's sphere";
    EXPECT_NEAR(bolt.GetMatrix()[12], 120.0f - 20.0f / 60.0f, 0.01f);
    // Applies the step still pending, 50 / 60 or about 0.83 units, which completes the full 50.
    ApplyFleetMotion(arena.ships, 2);
    EXPECT_NEAR(cruiser.GetMatrix()[14], z0 - 50.0f, 0.01f);
}

TEST(BattleTickInSteps, SteeringRestartedOncePerTickTurnsAsFastInSlowTicksAsInQuickOnes)
{
    // The pointer restarts the player's full turn once per idle turn, whatever the tick's length.
    const auto meanTurnRate = [](float tick) {
        Arena arena(1);
        Ship& player = *arena.ships[0];
        double rateSum = 0.0;
        int ticks = 0;
        for (float t = 0.0f; t < 6.0f; t += tick, ++ticks) {
            player.SetInput(1, 380.0f);
            player.SelectDamping(1, 0);
            player.RestartSteerTimeout();
            RunShipTickInSteps(arena.ships, 1, tick, arena.model, {}, FixedDraw);
            rateSum += std::fabs(player.dq[1]);
        }
        return rateSum / ticks;
    };
    const double quick = meanTurnRate(1.0f / 60.0f);
    ASSERT_GT(quick, 50.0) << "degrees a second at the normal rate";
    // These ticks are longer than the timeout, which the next test places between 0.05 and 0.11 s.
    // If it ran out inside such a tick, the turn would be let go before the end and the mean rate
    // would drop.
    for (const float slow : {0.12f, 0.15f, 0.5f}) {
        EXPECT_GT(meanTurnRate(slow), 0.95 * quick) << "ticks of " << slow << " s";
    }
}

TEST(BattleTickInSteps, TheSteeringTimeoutStillLetsGoOnceNothingRestartsIt)
{
    Arena arena(1);
    Ship& player = *arena.ships[0];
    player.SetInput(1, 380.0f);
    player.SelectDamping(1, 0);
    player.RestartSteerTimeout();
    RunShipTickInSteps(arena.ships, 1, 0.05f, arena.model, {}, FixedDraw);
    EXPECT_EQ(player.u[1], 380.0f) << "within the timeout";
    // Together with the first tick this makes 0.11 s without a restart, past the timeout.
    RunShipTickInSteps(arena.ships, 1, 0.06f, arena.model, {}, FixedDraw);
    EXPECT_EQ(player.u[1], 0.0f);
    EXPECT_EQ(player.steerActive, 0);
}

TEST(NonFiniteShips, AShipWhoseStateIsNotFiniteIsPlacedAnewAndNoOtherTakesItsNumbers)
{
    const struct {
        const char* name;
        void (*poison)(Ship&);
    } cases[] = {
        {"place", [](Ship& s) { s.maty[13] = NAN; }},
        {"axis", [](Ship& s) { s.maty[0] = INFINITY; }},
        {"rate", [](Ship& s) { s.dq[0] = INFINITY; }},
        {"turn", [](Ship& s) { s.q[2] = NAN; }},
        {"drawn turn", [](Ship& s) { s.q_drawn[1] = -INFINITY; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ship 0 is poisoned; ships 1 and 2 attack it, in short ticks and in a hitch.
        Arena arena(3);
        arena.model.sphereRadius = 5.0f;
        for (int i = 1; i < 3; ++i) {
            arena.ships[i]->SetTarget(arena.ships[0].get());
        }
        Ship& bad = *arena.ships[0];
        bad.DMd.Damage = 2;
        c.poison(bad);
        // Draw 0 picks ship 0, so a ship that asks for a new target is pointed at the poisoned one
        // again.
        g_draw = 0;
        for (const float dt : {0.001f, 0.001f, 0.2f, 0.001f}) {
            RunShipTickInSteps(arena.ships, 3, dt, arena.model, {1, 1}, FixedDraw);
            ApplyFleetMotion(arena.ships, 3);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(arena.ships[i]->IsStateFinite()) << "ship " << i;
        }
        EXPECT_EQ(bad.IsAlive(), 1);
        EXPECT_EQ(bad.DMd.Damage, 0) << "placed anew, with a whole hull";
    }
}

TEST(ShipTravel, SpeedDoesNotDependOnHowLongTheShipHasFlown)
{
    // Ten thousand ticks a second and a frame every sixtieth, for five minutes at 50 units a second: each
    // tick adds half a hundredth of a unit, which a distance counted from the start would round away.
    Ship ship(0);
    PlaceShip(ship, {0, 0, 0});
    ship.SetInput(3, 0.0f);
    ship.b[3] = 0.0f;
    ship.dq[3] = 50.0f;
    constexpr int kTicksPerSecond = 10000;
    // Whole division gives 166 ticks a frame. The 3,000,000 ticks leave 48 over after the last
    // full frame, which the call after the loop applies.
    constexpr int kTicksPerFrame = kTicksPerSecond / 60;
    constexpr int kSeconds = 300;
    for (int tick = 1; tick <= kSeconds * kTicksPerSecond; ++tick) {
        ship.Update(1.0f / kTicksPerSecond);
        if (tick % kTicksPerFrame == 0) {
            ApplyShipMotion(ship);
        }
    }
    ApplyShipMotion(ship);
    // The allowance is 0.1 %, or 15 of 15000 units. From 8192 units on, floats are 1/1024 apart,
    // so a step of 0.005 added straight to the place would become 5/1024, over 2 % short.
    EXPECT_NEAR(-ship.GetMatrix()[14], 50.0f * kSeconds, 0.001f * 50.0f * kSeconds);
}

// An age of 1.5 + 0.1 still plays and 1.55 + 0.1 does not, so the end lies between 1.6 and 1.65 s.
// A NaN age counts as ended; otherwise the ship would stay an explosion for good.
TEST(FrameEffects, ExplosionsAndSparksPlayOnTheFramesClockAndEndWithARespawnOrGoingOut)
{
    // Ship radius 2: a respawn is at 20 units along a grid direction.
    const struct {
        const char* name;
        float age, dt;
        bool playing;
    } cases[] = {{"midway", 0.5f, 0.5f, true}, {"to the end", 1.5f, 0.1f, true},
                 {"past the end", 1.55f, 0.1f, false}, {"not a number", NAN, 0.01f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ship exploding(0);
        PlaceShip(exploding, {5, 5, 5});
        exploding.DMd.alive = exploding.DMd.hullVisible = 0;
        exploding.DMd.exploding = 1;
        exploding.GetExplosionAge() = c.age;
        g_draw = 0;  // grid direction 0
        AdvanceShipEffects(exploding, c.dt, 2.0f, FixedDraw);
        EXPECT_EQ(exploding.IsExploding(), c.playing ? 1 : 0);
        EXPECT_EQ(exploding.IsAlive(), c.playing ? 0 : 1) << "placed anew";
        if (!c.playing) {
            const Vec3f at = Position(exploding.GetMatrix());
            // 400 is the square of the 20 units. The grid direction need not have length 1, so its
            // own squared length is a factor too.
            EXPECT_NEAR(Length2(at), 400.0f * Length2(directionTable[0]), 1e-3f);
        }

        Ship sparking(1);
        HitSpark& spark = *sparking.GetSparks()[0];
        spark.SetActive(1);
        spark.GetAge() = c.age;
        AdvanceShipEffects(sparking, c.dt, 2.0f, FixedDraw);
        EXPECT_EQ(spark.IsActive(), c.playing ? 1 : 0);
    }
}
