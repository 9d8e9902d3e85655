// ship_flight_test.cpp -- flight model, placement, tuning values, steering timeout, death spin, radar and dump
#include "app/game_parameters.h"
#include "sim/ship.h"
#include "tests/headless/ship_test_fixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

using ship_test::PlaceShip;

// Exercises a Ship by itself: each test sets inputs, fields or parameters, runs Update, Place or
// another call, and reads the public state back. The expected numbers follow from the built-in
// tuning of mass 10, damping -2 while held and -100 when released, and a limit of 760. Indices 0
// to 2 are the rotation axes and 3 is the thrust or distance. Where both are used, ApplyParameters
// comes before Place, because placement picks up some of the tuned values.
const float kInf = std::numeric_limits<float>::infinity();
const float kNan = std::numeric_limits<float>::quiet_NaN();

TEST(ShipFlight, InputIsStoredClampedToItsLimit)
{
    // Infinities clamp like other large values, but NaN has no nearest limit and becomes 0.
    const struct {
        float input, stored;
    } cases[] = {{1000, 760}, {-1000, -760}, {500, 500}, {-760, -760}, {kInf, 760}, {-kInf, -760}, {kNan, 0}};
    for (const auto& c : cases) {
        Ship ship(1);
        for (int axis = 0; axis < 4; ++axis) {
            ship.SetInput(axis, c.input);
        }
        // One step shows that nothing non-finite gets into the rate, where it would stay from then
        // on.
        ship.Update(0.01f);
        for (int axis = 0; axis < 4; ++axis) {
            EXPECT_FLOAT_EQ(ship.u[axis], c.stored) << "input " << c.input << " axis " << axis;
            EXPECT_TRUE(std::isfinite(ship.dq[axis])) << "input " << c.input << " axis " << axis;
        }
    }
}

TEST(ShipFlight, ShotTimerStopsAt10000)
{
    Ship ship(1);
    ship.Update(6000.0f);
    EXPECT_FLOAT_EQ(ship.shotTimer, 6000.0f);
    // The plain sum would be 12000.
    ship.Update(6000.0f);
    EXPECT_FLOAT_EQ(ship.shotTimer, 10000.0f);
}

TEST(ShipFlight, AnglesWrapOnceEachWayPerUpdate)
{
    // One turn is taken off per update, so 725 becomes 365 and not 5. Exactly 360 stays, since the
    // angle has to exceed a full turn before it wraps.
    const struct {
        float before, after;
    } cases[] = {{365, 5}, {725, 365}, {-365, -5}, {-725, -365}, {360, 360}, {-360, -360}};
    for (const auto& c : cases) {
        Ship ship(1);
        for (int axis = 0; axis < 4; ++axis) {
            ship.SetCoordinate(axis, c.before);
        }
        ship.Update(0.01f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(ship.GetCoordinate(axis), c.after) << c.before << " axis " << axis;
        }
        EXPECT_FLOAT_EQ(ship.GetCoordinate(3), c.before) << "distance is not an angle";
    }
}

TEST(ShipFlight, EulerStepUsesTheRateFromBeforeTheStep)
{
    Ship ship(1);
    // With the old rate the angle moves 10 * 0.5 = 5. Updating the rate first would move it 28 *
    // 0.5 = 14, so the two orders can't be confused.
    ship.dq[1] = 10.0f;
    ship.SetInput(1, 380.0f);
    ship.Update(0.5f);
    EXPECT_FLOAT_EQ(ship.GetCoordinate(1), 5.0f);
    EXPECT_FLOAT_EQ(ship.dq[1], 28.0f);  // the built-in damping -2 and mass 10: 10 + (380 - 2 * 10) * 0.5 / 10
}

TEST(ShipFlight, HeldKeyTurnsAt190AndReleaseDecaysWithTimeConstantOfATenth)
{
    Ship ship(1);
    ship.SetInput(0, 380.0f);
    ship.SelectDamping(0, 0);
    // The rate settles where input and damping balance: 380 / 2 = 190. The time constant is mass
    // over damping, 10 / 2 = 5 s, and after ten of them about 190 * exp(-10) = 0.009 is still
    // missing, inside the tolerance of 0.01.
    for (int i = 0; i < 5000; ++i) {  // 50 s, ten time constants of the held damping
        ship.Update(0.01f);
    }
    EXPECT_NEAR(ship.dq[0], 190.0f, 0.01f);

    ship.SetInput(0, 0.0f);
    ship.SelectDamping(0, 1);
    EXPECT_FLOAT_EQ(ship.b[0], -100.0f);
    // Released damping gives a time constant of 10 / 100 = 0.1 s, which is 100 steps of 1 ms. The
    // step has to be this small: Euler gives 0.99^100 = 0.366 against exp(-1) = 0.368, while ten
    // steps of 0.01 s would give 0.349 and miss the tolerance.
    for (int i = 0; i < 100; ++i) {
        ship.Update(0.001f);
    }
    EXPECT_NEAR(ship.dq[0] / 190.0f, std::exp(-1.0f), 0.005f);
}

TEST(ShipPlace, RotationLimitsReturnTo760AndThrustStartsFull)
{
    GameParameters p;
    const float limits[4] = {100, 200, 300, 55};
    std::copy(limits, limits + 4, p.ship_limit_u);
    Ship ship(3);
    ship.ApplyParameters(p);
    // The file's rotation limit does apply until placement, which then puts 760 back; the thrust
    // keeps its limit of 55.
    EXPECT_FLOAT_EQ(ship.limit_u[1], 200.0f);
    ship.Place(1, 2, 3, Vec3f{}, 10, 20, 30, 40);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FLOAT_EQ(ship.limit_u[axis], 760.0f);
    }
    EXPECT_FLOAT_EQ(ship.limit_u[3], 55.0f);
    EXPECT_FLOAT_EQ(ship.u[3], 55.0f);
}

TEST(ShipPlace, ResetsTheLifeAndKeepsScoreTuningAndShots)
{
    Ship ship(4);
    PlaceShip(ship, {});
    // Everything is set away from its starting value first, so a field that is kept and one that
    // is reset can be told apart.
    ship.kills = 6;
    ship.SelectDamping(2, 1);
    ship.DMd.Damage = 5;
    ship.DMd.alive = 0;
    ship.DMd.exploding = 1;
    ship.cmdAI = 3;
    ship.gunMode = 3;
    ship.shotTimer = 2.0f;
    ship.dq[3] = 50.0f;
    ship.GetLaser(4)->SetLife(1.5f);
    ship.GetSparks()[2]->SetActive(1);
    ship.maty[0] = 0.0f;

    ship.Place(7, 8, 9, Vec3f{}, 1, 2, 3, 4);

    EXPECT_EQ(ship.kills, 6);
    EXPECT_FLOAT_EQ(ship.b[2], -100.0f);
    EXPECT_FLOAT_EQ(ship.GetLaser(4)->GetLife(), 1.5f);
    EXPECT_EQ(ship.GetSparks()[2]->IsActive(), 1);
    EXPECT_EQ(ship.DMd.Damage, 0);
    EXPECT_EQ(ship.IsAlive(), 1);
    EXPECT_EQ(ship.IsHullVisible(), 1);
    EXPECT_EQ(ship.IsExploding(), 0);
    EXPECT_EQ(ship.cmdAI, 0);
    EXPECT_EQ(ship.GetGunMode(), 1);
    EXPECT_FLOAT_EQ(ship.shotTimer, 0.0f);
    EXPECT_FLOAT_EQ(ship.dq[3], 0.0f);
    // Column-major, with the position in elements 12 to 14. The rotation part is the identity
    // although angles 1, 2 and 3 are passed in, so placement stores the angles without turning the
    // matrix by them.
    const Matrix4f expected{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1}};
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(ship.maty[i], expected[i]) << i;
    }
    for (int axis = 0; axis < 4; ++axis) {
        EXPECT_FLOAT_EQ(ship.GetCoordinate(axis), axis + 1.0f);
        EXPECT_FLOAT_EQ(ship.GetMotionDelta(axis), 0.0f);
    }
    // posRef has to point into this ship's own matrix, so that it follows later moves.
    EXPECT_EQ(ship.posRef, &ship.maty[12]);
}

TEST(ShipPlace, PlaceAtMovesOnlyThePositionAndRevives)
{
    Ship ship(2);
    // Marks the rotation part: a call that rebuilt the matrix would lose the -1.
    ship.maty[0] = -1.0f;
    ship.DMd.Damage = 4;
    ship.PlaceAt(5, 6, 7);
    EXPECT_FLOAT_EQ(ship.maty[0], -1.0f);
    EXPECT_FLOAT_EQ(ship.maty[12], 5.0f);
    EXPECT_FLOAT_EQ(ship.maty[14], 7.0f);
    EXPECT_EQ(ship.DMd.Damage, 0);
    EXPECT_EQ(ship.IsAlive(), 1);
    EXPECT_EQ(ship.IsHullVisible(), 1);
    EXPECT_FLOAT_EQ(ship.GetCoordinate(0), -90.0f);
}

TEST(ShipParameters, AIValuesFollowTheModeAtPlacement)
{
    GameParameters p;
    p.AI_pilot_tolprecision[0] = 0.25f;
    p.AI_pilot_tolprecision[1] = 0.75f;
    // The modes tell the values apart: 0 takes the first file value and 1 the second, while 2 and
    // above use neither and expect 0.5.
    const struct {
        int mode;
        float inUse;
    } cases[] = {{0, 0.25f}, {1, 0.75f}, {2, 0.5f}, {7, 0.5f}, {-1, 0.25f}};  // negative reads as 0
    for (const auto& c : cases) {
        p.AI_pilot_tolprecision_mode = c.mode;
        // A new ship for each case, because placement overwrites the value in use.
        Ship ship(1);
        ship.ApplyParameters(p);
        EXPECT_FLOAT_EQ(ship.tol, 0.75f) << "before placement the second value is in use";
        ship.Place(0, 0, 0, Vec3f{0.1f, 0.5f, 0.9f}, 0, 0, 0, 0);
        EXPECT_FLOAT_EQ(ship.tol, c.inUse) << "mode " << c.mode;
    }
}

TEST(ShipParameters, UnusableFileValuesFallBackToBuiltInOnes)
{
    const struct {
        const char* what;
        float mass, death;
        float expectedMass;
        int expectedThreshold;
    } cases[] = {
        {"usual", 3.0f, 8.9f, 3.0f, 8},
        {"zero mass", 0.0f, -0.5f, 10.0f, 0},
        {"negative mass", -5.0f, 2.0f, 10.0f, 2},
        {"infinite", kInf, kInf, 10.0f, 8},
        {"not a number", kNan, kNan, 10.0f, 8},
        {"death beyond int", 1.0f, 1e20f, 1.0f, INT_MAX},
        {"death below int", 1.0f, -1e20f, 1.0f, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameParameters p;
        p.ship_mass = c.mass;
        p.ship_death = c.death;
        Ship ship(1);
        ship.ApplyParameters(p);
        EXPECT_FLOAT_EQ(ship.mass, c.expectedMass);
        EXPECT_EQ(ship.DMd.deathThreshold, c.expectedThreshold);
    }

    // One bad number per array, to show that each value falls back by itself.
    GameParameters p;
    p.ship_limit_u[1] = kInf;
    p.ship_lb[2] = kNan;
    p.ship_hb[0] = -kInf;
    p.gun_times[1] = kNan;
    p.laser_velocity = kInf;
    p.laser_life = kNan;
    p.AI_pilot_reaction[1] = kInf;
    Ship ship(1);
    ship.ApplyParameters(p);
    EXPECT_FLOAT_EQ(ship.limit_u[1], 760.0f);
    EXPECT_FLOAT_EQ(ship.lb[2], -2.0f);
    // The damping in use has to follow the repaired value, not just the stored table.
    EXPECT_FLOAT_EQ(ship.b[2], -2.0f);
    EXPECT_FLOAT_EQ(ship.hb[0], -100.0f);
    // Shifted by one: gun_times[1] ends up in modeDelay[2].
    EXPECT_FLOAT_EQ(ship.modeDelay[2], 0.4f);
    EXPECT_FLOAT_EQ(ship.laserSpeed, 500.0f);
    // The speed is handed on to the ship's lasers as well, so the fallback must reach them too.
    EXPECT_FLOAT_EQ(ship.GetLaser(19)->speed, 500.0f);
    EXPECT_FLOAT_EQ(ship.GetLaser(0)->lifetime, 3.0f);
    EXPECT_FLOAT_EQ(ship.react, 1.0f);

    // A zero mass would otherwise divide by zero at the first step.
    GameParameters massless;
    massless.ship_mass = 0.0f;
    Ship flying(2);
    flying.ApplyParameters(massless);
    flying.SetInput(0, 100.0f);
    flying.Update(0.01f);
    EXPECT_TRUE(std::isfinite(flying.dq[0]));
}

TEST(ShipSteering, TimeoutEndsMouseSteeringOnlyWhenActive)
{
    Ship ship(0);
    ship.SetInput(0, 380.0f);
    ship.SelectDamping(0, 0);
    // Far longer than the timeout, yet without effect, because the timer hasn't been started.
    ship.UpdateSteerTimeout(5.0f);
    EXPECT_FLOAT_EQ(ship.u[0], 380.0f) << "arrow-key input persists without mouse steering";

    ship.RestartSteerTimeout();
    // Two steps of 0.06 s bracket the limit: 0.06 keeps the input, 0.12 in total ends it and
    // selects the released damping on axes 0 and 1.
    ship.UpdateSteerTimeout(0.06f);
    EXPECT_FLOAT_EQ(ship.u[0], 380.0f);
    ship.UpdateSteerTimeout(0.06f);
    EXPECT_FLOAT_EQ(ship.u[0], 0.0f);
    EXPECT_EQ(ship.steerActive, 0);
    EXPECT_FLOAT_EQ(ship.b[0], -100.0f);
    EXPECT_FLOAT_EQ(ship.b[1], -100.0f);
}

TEST(ShipDying, SpinsTwoSecondsThenExplodes)
{
    Ship ship(1);
    PlaceShip(ship, {});
    ship.DMd.alive = 0;
    // 0.125 is exact in binary, so the sum is exactly 2 and tests the strict comparison; steps of
    // 0.1 would drift to one side. UpdateDying comes first because it sets the spin inputs that
    // Update then turns into rates.
    for (int i = 0; i < 16; ++i) {  // 16 * 0.125 = 2 s exactly: not yet past
        ship.UpdateDying(0.125f);
        ship.Update(0.125f);
    }
    EXPECT_EQ(ship.IsHullVisible(), 1);
    EXPECT_FLOAT_EQ(ship.u[0], 500.0f);  // 50 * mass
    EXPECT_FLOAT_EQ(ship.u[2], 760.0f);  // 100 * mass, clamped
    EXPECT_GT(ship.dq[2], 0.0f);
    // The seventeenth step brings the time to 2.125 s and past the limit.
    ship.UpdateDying(0.125f);
    EXPECT_EQ(ship.IsHullVisible(), 0);
    EXPECT_EQ(ship.IsExploding(), 1);
    const float timer = ship.DMd.deathTimer;
    ship.UpdateDying(0.1f);
    EXPECT_FLOAT_EQ(ship.DMd.deathTimer, timer) << "nothing happens once the hull is gone";

    // A ship that was never placed isn't dying, so even 5 s don't set off an explosion.
    Ship unplaced(2);
    unplaced.UpdateDying(5.0f);
    EXPECT_EQ(unplaced.IsExploding(), 0);
}

TEST(ShipRadar, DirectionAndDistanceInEyeCoordinates)
{
    Ship ship(1);
    Matrix4f eye = Matrix4f::Identity();
    // A 3-4-5 triangle: the distance is 5 and the direction (3 / 5, 0, -4 / 5).
    eye[12] = 3.0f;
    eye[13] = 0.0f;
    eye[14] = -4.0f;
    ship.UpdateRadarVec(eye);
    const float* r = ship.GetRadarVec();
    EXPECT_FLOAT_EQ(r[0], 0.6f);
    EXPECT_FLOAT_EQ(r[2], -0.8f);
    EXPECT_FLOAT_EQ(r[3], 5.0f);

    // At the eye itself the distance is 0 and can't be divided by, so all four values are expected
    // to be 0. The pointer from before is read again, so it has to show the updated vector.
    ship.UpdateRadarVec(Matrix4f::Identity());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i], 0.0f);
    }
}

TEST(ShipDump, PrintsIdCommandRadarAndMatrixRows)
{
    Ship ship(5);
    ship.cmdAI = 3;
    ship.AId.ev_pidx = 9;
    ship.DMd.Damage = 2;
    ship.RadarVec[3] = 12.5f;
    ship.maty[4] = 0.25f;
    // Capturing has to start before the call, as it catches just what is printed from here on.
    testing::internal::CaptureStdout();
    ship.DumpState();
    const std::string out = testing::internal::GetCapturedStdout();
    // The whole text is compared, including the uneven spacing before each last column. The matrix
    // is stored by columns and printed by rows, so maty[4] appears second in the first row. The
    // -50 is the z position of a ship not yet placed.
    EXPECT_EQ(out,
              "ID=5\n"
              "cmdAI=3, AId.ev_pidx=9, AId.ev_int=0, DMd.Damage=2\n"
              "RadarVec[0]=0.000000  RadarVec[1]=0.000000  RadarVec[2]=0.000000 RadarVec[3]=12.500000\n"
              "maty[0]=1.000000  maty[4]=0.250000  maty[8]=0.000000 maty[12]=0.000000\n"
              "maty[1]=0.000000  maty[5]=1.000000  maty[9]=0.000000 maty[13]=0.000000\n"
              "maty[2]=0.000000  maty[6]=0.000000  maty[10]=1.000000 maty[14]=-50.000000\n\n");
}

}  // namespace
