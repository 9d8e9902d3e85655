// ai_pilot_test.cpp -- target hand-over, attack cones and lead, evasion legs, break-off and odd aim points
#include "sim/ship.h"
#include "tests/headless/ship_test_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ship_test::PlaceShip;

void SetPosition(Ship& ship, const Vec3f& p)
{
    ship.maty[12] = p.x;
    ship.maty[13] = p.y;
    ship.maty[14] = p.z;
}

// An attacker at the origin facing -Z with two forward guns ready to fire, and a target at p.
struct Duel {
    Ship attacker{1};
    Ship target{2};

    explicit Duel(const Vec3f& p)
    {
        PlaceShip(attacker, {});
        PlaceShip(target, p);
        GunMount mounts[2];
        mounts[0].direction = mounts[1].direction = {0, 0, -1};
        attacker.SetGuns(mounts, 2);
        attacker.SetBoundingSphere(10.0f, 0, 0, 0);
        attacker.tol = 0.0f;
        attacker.shotTimer = 1.0f;
        attacker.SetTarget(&target);
    }

    int Shots()
    {
        int n = 0;
        for (int g = 0; g < kLasersPerShip; ++g) {
            n += attacker.GetLaser(g)->GetLife() > 0.0f;
        }
        return n;
    }
};

TEST(AIPilot, SetTargetRefusesNothingAndItself)
{
    Ship ship(4);
    Ship other(5);
    PlaceShip(ship, {});
    for (Ship* refused : {static_cast<Ship*>(nullptr), &ship}) {
        ship.SetTarget(refused);
        EXPECT_EQ(ship.cmdAI, kAiNoTarget);
        EXPECT_EQ(ship.hasTarget, 0);
        EXPECT_EQ(ship.StepAI(0.01f), 0) << "asks again";
    }
    ship.SetTarget(&other);
    EXPECT_EQ(ship.cmdAI, kAiAttack);
    EXPECT_EQ(ship.hasTarget, 1);
}

TEST(AIPilot, StepResultsByStateAndCommand)
{
    const struct {
        const char* what;
        int alive, cmd, result;
    } cases[] = {
        {"not alive", 0, 3, 2}, {"no target", 1, 0, 0}, {"command 1 is no command", 1, 1, 0},
        {"unknown command", 1, 7, 0}, {"evading", 1, 2, 1},
    };
    for (const auto& c : cases) {
        Ship ship(1);
        PlaceShip(ship, {0, 100, 0});
        ship.DMd.alive = c.alive;
        ship.cmdAI = c.cmd;
        EXPECT_EQ(ship.StepAI(0.01f), c.result) << c.what;
        EXPECT_EQ(ship.frameCount, 1) << c.what;
        EXPECT_EQ(ship.phase4, 1) << c.what;
    }
}

TEST(AIPilot, FiringConesOfToleranceZeroRadiusTenAtDistanceHundred)
{
    // Wide cone s < 0.015, tight cone s < 0.0025, with s the squared sine off the nose.
    const struct {
        float s;
        int fireOk;
        int shots, gunMode;
    } cases[] = {
        {0.0024f, 0, 1, 2}, {0.0026f, 0, 0, 1}, {0.0026f, 1, 1, 1}, {0.0149f, 1, 1, 1}, {0.0151f, 1, 0, 1},
    };
    for (const auto& c : cases) {
        const float sine = std::sqrt(c.s);
        Duel duel({-100.0f * sine, 0.0f, -100.0f * std::sqrt(1.0f - c.s)});
        duel.attacker.AId.fire_ok = c.fireOk;
        EXPECT_EQ(duel.attacker.StepAI(0.01f), 1);
        EXPECT_EQ(duel.Shots(), c.shots) << "s " << c.s << " fire_ok " << c.fireOk;
        EXPECT_EQ(duel.attacker.GetGunMode(), c.gunMode) << "s " << c.s;
        EXPECT_NEAR(duel.attacker.aiPrevA, sine, 1e-5f);
    }
}

TEST(AIPilot, TargetStraightAheadOrBehindNeedsNoSteeringAndIsFiredAtForward)
{
    for (float z : {-100.0f, 100.0f}) {
        Duel duel({0, 0, z});
        duel.attacker.StepAI(0.01f);
        EXPECT_EQ(duel.Shots(), 1) << z;
        EXPECT_LT(duel.attacker.GetLaser(0)->vel.z, 0.0f) << "shots leave forward";
        EXPECT_FLOAT_EQ(duel.attacker.u[0], 0.0f);
        EXPECT_FLOAT_EQ(duel.attacker.u[2], 0.0f);
        EXPECT_FLOAT_EQ(duel.attacker.u[3], duel.attacker.limit_u[3]) << "full thrust";
    }
}

TEST(AIPilot, AimPointOnTheShipGivesNoSteeringAndNoNan)
{
    Duel duel({0, 0, 0});
    EXPECT_EQ(duel.attacker.StepAI(0.01f), 1);
    for (int axis = 0; axis < 4; ++axis) {
        EXPECT_TRUE(std::isfinite(duel.attacker.u[axis])) << axis;
    }
    EXPECT_FLOAT_EQ(duel.attacker.u[0], 0.0f);
    EXPECT_FLOAT_EQ(duel.attacker.u[2], 0.0f);
    EXPECT_EQ(duel.Shots(), 1) << "a target this close is in every cone";
    EXPECT_EQ(duel.attacker.cmdAI, kAiBreakOffTooClose) << "and too close";
}

TEST(AIPilot, AnAimPointThatIsNotFiniteGivesNoSteeringAndNoShot)
{
    const float inf = INFINITY;
    for (const Vec3f at : {Vec3f{NAN, 0, -100}, Vec3f{0, inf, -100}, Vec3f{0, 0, -inf}, Vec3f{3e38f, 3e38f, 0}}) {
        Duel duel(at);
        for (int step = 0; step < 30; ++step) {
            duel.attacker.StepAI(0.05f);
        }
        for (int axis = 0; axis < 4; ++axis) {
            EXPECT_TRUE(std::isfinite(duel.attacker.u[axis])) << at.x << " " << at.y << " " << at.z;
        }
        EXPECT_EQ(duel.Shots(), 0);
        EXPECT_EQ(duel.attacker.cmdAI, kAiAttack) << "no break-off from a place that is nowhere";
    }
}

// The attack steers with gains 2000 (roll) and 1000 (pitch) times the mass, the break-off with half
// of them, each on the alignment plus its change since the previous step; both add the rate damping
// (hb * 0.5 - lb) * dq * (0.8 react + 0.3) of their axis. The aim point lies 100 units off, first
// with a = 0.6, b = -0.8, then with a = 0.8, b = 0.6.
TEST(AIPilot, AttackAndBreakOffSteerWithTheirGainsAndRateDamping)
{
    // mass 4, react 0.5: R = 0.7. Roll axis: lb -3, hb -60, dq 0.5: damping -9.45. Pitch axis: lb -2,
    // hb -100, dq -0.25: damping 8.4.
    const struct {
        const char* what;
        int command;
        float roll1, pitch1;  // first step, previous alignment 0
        float roll2, pitch2;  // second step, previous alignment (0.6, -0.8)
    } cases[] = {
        {"attack", 3, -9.45f - 8000.0f * 1.2f, 8.4f + 4000.0f * 1.6f, -9.45f - 8000.0f * 1.0f, 8.4f - 4000.0f * 2.0f},
        {"break-off", 5, -9.45f - 4000.0f * 1.2f, 8.4f + 2000.0f * 1.6f, -9.45f - 4000.0f * 1.0f,
         8.4f - 2000.0f * 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The break-off heads for entry 10 of the point table, (1000, 0, 0); the attack for its target.
        const Vec3f aim = c.command == 3 ? Vec3f{-200, 300, 50} : Vec3f{1000, 0, 0};
        Duel duel(aim);
        Ship& ship = duel.attacker;
        SetPosition(ship, {aim.x + 60, aim.y - 80, aim.z});
        ship.mass = 4.0f;
        ship.react = 0.5f;
        ship.lb[2] = -3.0f, ship.hb[2] = -60.0f, ship.dq[2] = 0.5f;
        ship.lb[0] = -2.0f, ship.hb[0] = -100.0f, ship.dq[0] = -0.25f;
        ship.cmdAI = c.command;
        ship.frameCount = 9;

        EXPECT_EQ(ship.StepAI(0.01f), 1);
        EXPECT_NEAR(ship.u[2], c.roll1, 0.02f);
        EXPECT_NEAR(ship.u[0], c.pitch1, 0.02f);

        SetPosition(ship, {aim.x + 80, aim.y + 60, aim.z});
        EXPECT_EQ(ship.StepAI(0.01f), 1);
        EXPECT_NEAR(ship.u[2], c.roll2, 0.02f);
        EXPECT_NEAR(ship.u[0], c.pitch2, 0.02f);
        EXPECT_EQ(ship.cmdAI, c.command);
    }
}

TEST(AIPilot, LeadIsTheTargetsDisplacementDuringTheShotsFlight)
{
    // Sampled after 0.12 s: k = (2 ant + 0.5) * target_dist / (lead_time * laserSpeed).
    const struct {
        float laserSpeed;
        float leadX;
    } cases[] = {{500.0f, 10.0f * 2.5f * 100.0f / (0.12f * 500.0f)}, {0.0f, 0.0f}};  // a still shot: no lead
    for (const auto& c : cases) {
        Duel duel({0, 0, -100});
        duel.attacker.laserSpeed = c.laserSpeed;
        duel.attacker.StepAI(0.06f);
        SetPosition(duel.target, {10, 0, -100});
        duel.attacker.StepAI(0.06f);
        EXPECT_NEAR(duel.attacker.AId.lead.x, c.leadX, 1e-3f) << "speed " << c.laserSpeed;
        for (int axis = 0; axis < 4; ++axis) {
            EXPECT_TRUE(std::isfinite(duel.attacker.u[axis]));
        }
    }
}

TEST(AIPilot, ChaseTimeoutWhileTooCloseEndsInBreakOffWithoutTarget)
{
    Duel duel({0, 0, -500});
    duel.attacker.StepAI(0.01f);
    EXPECT_EQ(duel.attacker.cmdAI, kAiAttack);
    SetPosition(duel.target, {0, 0, -10});
    duel.attacker.AId.chase_time = 60.0f;
    duel.attacker.StepAI(0.01f);
    EXPECT_EQ(duel.attacker.cmdAI, kAiBreakOffTooClose);
    EXPECT_EQ(duel.attacker.hasTarget, 0);
}

TEST(AIPilot, EvasionHeadsForTableDestinationsAndReturnsAfterFourLegs)
{
    Ship ship(1);
    PlaceShip(ship, {30, 40, 0});
    ship.cmdAI = kAiEvade;
    ship.frameCount = 8;  // the entry step draws index 9, the origin
    ship.StepAI(0.01f);
    EXPECT_EQ(ship.AId.ev_pidx, 9);
    EXPECT_FLOAT_EQ(ship.u[2], -200.0f * 10.0f * 0.6f);
    EXPECT_FLOAT_EQ(ship.u[0], -100.0f * 10.0f * 0.8f);

    for (int leg = 2; leg <= 4; ++leg) {
        EXPECT_EQ(ship.cmdAI, kAiEvade) << "leg " << leg;
        ship.StepAI(5.01f);
    }
    EXPECT_EQ(ship.cmdAI, kAiEvade);
    ship.StepAI(5.01f);
    EXPECT_EQ(ship.cmdAI, kAiAttack);
    EXPECT_EQ(ship.AId.ev_int, 4);
}

TEST(AIPilot, BreakOffLastsFiveTimesOnePlusEvRand)
{
    Ship ship(1);
    PlaceShip(ship, {});
    ship.cmdAI = 5;  // ev_rand is 1 after placement: ten seconds
    for (int step = 1; step <= 10; ++step) {
        ship.StepAI(1.0f);
        EXPECT_EQ(ship.cmdAI, kAiBreakOffTooClose) << step;
    }
    ship.StepAI(1.0f);
    EXPECT_EQ(ship.cmdAI, kAiAttack);
}

}  // namespace
