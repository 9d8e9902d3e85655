// laser_guns_test.cpp -- gun modes and their firing schedules, the laser pool, launch geometry and flight
#include "app/game_parameters.h"
#include "sim/ship.h"
#include "sim/ship_motion.h"
#include "tests/headless/ship_test_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using ship_test::PlaceShip;

// Guns at x = 0, 1, 2, ... so that a shot tells which gun fired it; all point ahead (local -Z).
void ArmGuns(Ship& ship, int count)
{
    // The whole array is filled whatever the count, so count alone decides how many of these
    // mounts the ship takes.
    GunMount mounts[kMaxGunMounts];
    for (int i = 0; i < kMaxGunMounts; ++i) {
        mounts[i].position = {float(i), 0, 0};
        mounts[i].direction = {0, 0, -1};
    }
    ship.SetGuns(mounts, count);
}

// Counts by the test life > 0, so a laser with zero, negative or not-a-number life is left out; a
// comparison with NaN is false.
int LasersInFlight(Ship& ship)
{
    int n = 0;
    for (int g = 0; g < kLasersPerShip; ++g) {
        n += ship.GetLaser(g)->GetLife() > 0.0f;
    }
    return n;
}

// (update number, gun) of every shot during `updates` updates of 0.03 s with the trigger held.
std::vector<std::pair<int, int>> FiringSchedule(int gunCount, int mode, int updates)
{
    // The delays fall between multiples of the 0.03 s step, so float rounding cannot move a shot
    // to a neighbouring update: 0.2 s lies between update 6 (0.18) and update 7 (0.21). They are
    // set on the ship before the mode and the trigger, and the first update already counts towards
    // the first shot.
    Ship ship(1);
    PlaceShip(ship, {});
    ship.modeDelay[1] = 0.2f;   // ready after 7 updates
    ship.modeDelay[2] = 0.11f;  // after 4
    ship.modeDelay[3] = 0.29f;  // after 10
    ArmGuns(ship, gunCount);
    ship.SetGunMode(mode);
    ship.SetTrigger(1);
    std::vector<std::pair<int, int>> shots;
    for (int n = 1; n <= updates; ++n) {
        // The lasers launched by this update are those from index `before` up to the new count.
        // That holds only while free lasers are taken lowest index first and none ends during the
        // run; 29 updates last 0.87 s, against the life of 3 s that the launch test sees. The guns
        // point along -Z, so a shot keeps the x of its mount, which is the gun's number.
        const int before = LasersInFlight(ship);
        ship.Update(0.03f);
        for (int g = before; g < LasersInFlight(ship); ++g) {
            shots.emplace_back(n, int(ship.GetLaser(g)->GetPosition().x));
        }
    }
    return shots;
}

TEST(Guns, FiringScheduleOfEachMode)
{
    using Shots = std::vector<std::pair<int, int>>;
    // The times also show that the timer restarts from zero and does not carry the excess over. In
    // mode 1 a carried excess would bring the fourth shot at 0.8 s, update 27, but it is expected
    // at 4 x 7 = 28. Mode 2 shows the same: its fourth shot comes at 16, where 0.44 s would give
    // 15.
    const struct {
        const char* what;
        int guns, mode;
        Shots expected;
    } cases[] = {
        {"single gun, mode 1: every modeDelay[1]", 1, 1, {{7, 0}, {14, 0}, {21, 0}, {28, 0}}},
        {"two guns, mode 1: in turn", 2, 1, {{7, 0}, {14, 1}, {21, 0}, {28, 1}}},
        {"mode 4 is mode 1", 2, 4, {{7, 0}, {14, 1}, {21, 0}, {28, 1}}},
        {"one gun, mode 2: never", 1, 2, {}},
        {"two guns, mode 2: alternate", 2, 2, {{4, 0}, {8, 1}, {12, 0}, {16, 1}, {20, 0}, {24, 1}, {28, 0}}},
        {"three guns, mode 2: the turn runs round", 3, 2, {{4, 0}, {8, 1}, {12, 2}, {16, 0}, {20, 1}, {24, 2}, {28, 0}}},
        {"two guns, mode 3: salvos", 2, 3, {{10, 0}, {10, 1}, {20, 0}, {20, 1}}},
        {"mode 0: idle", 2, 0, {}},
        {"mode 5: idle", 2, 5, {}},
        {"no guns", 0, 1, {}},
    };
    for (const auto& c : cases) {
        // Update 29 is the last one before another salvo of mode 3 would fall due at 30; a longer
        // run needs more entries in the table.
        EXPECT_EQ(FiringSchedule(c.guns, c.mode, 29), c.expected) << c.what;
    }
}

TEST(Guns, SetGunModeReportsTheModeKept)
{
    // Mode 4 is stored as 1, which is why both give the same schedule above. Modes 0 and 5 are
    // stored as given, although neither fires.
    const struct {
        int set, kept;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {0, 0}, {5, 5}};
    for (const auto& c : cases) {
        Ship ship(1);
        ArmGuns(ship, 2);
        ship.SetGunMode(c.set);
        EXPECT_EQ(ship.GetGunMode(), c.kept) << c.set;
    }
}

TEST(Guns, FullPoolLosesTheShotAndOnlyModeOneClearsTheTimer)
{
    // With no laser free, mode 1 spends its waiting time all the same and has to wait the full
    // delay again. Modes 2 and 3 keep the timer at 1.0, so they stay due and can try again at the
    // next Fire.
    const struct {
        int mode;
        float timerAfter;
    } cases[] = {{1, 0.0f}, {2, 1.0f}, {3, 1.0f}};
    for (const auto& c : cases) {
        Ship ship(1);
        PlaceShip(ship, {});
        ArmGuns(ship, 2);
        ship.SetGunMode(c.mode);
        for (int g = 0; g < kLasersPerShip; ++g) {
            // A positive life is enough to mark a laser as taken, so the pool is filled without
            // launching anything.
            ship.GetLaser(g)->SetLife(1.0f);
        }
        ship.shotTimer = 1.0f;
        ship.Fire();
        EXPECT_FLOAT_EQ(ship.shotTimer, c.timerAfter) << "mode " << c.mode;
        // Mode 3 fires its guns together, so there is no turn to look at.
        if (c.mode != 3) {
            EXPECT_EQ(ship.guns[0].spare, 0.0f) << "the turn passes on, mode " << c.mode;
            EXPECT_GT(ship.guns[1].spare, 0.0f);
        }

        // A laser freed by a hit is launched again at the next Fire; one whose life is not a number is free too.
        for (const float freedLife : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
            // Laser 5 is the only free one, so the new shot must land there whichever gun fires;
            // in mode 3 two guns compete for it. A pool that looked for life <= 0 would miss the
            // NaN laser and never hand it out again.
            ship.GetLaser(5)->SetLife(freedLife);
            // The timer is set again on each pass because an earlier Fire may have cleared it, and
            // a gun that is not due launches nothing.
            ship.shotTimer = 1.0f;
            ship.Fire();
            EXPECT_GT(ship.GetLaser(5)->GetLife(), 0.0f) << "mode " << c.mode << ", life " << freedLife;
        }
    }
}

TEST(Guns, SetGunsArmsTheLastGunAndKeepsWithinFourMounts)
{
    // The array has kMaxGunMounts entries, so asking for 7 is valid only because SetGuns limits
    // the count before it reads the mounts. A negative count becomes 0.
    GunMount mounts[kMaxGunMounts];
    const struct {
        int count, kept;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {7, 4}, {-2, 0}};
    for (const auto& c : cases) {
        Ship ship(1);
        ship.SetGuns(mounts, c.count);
        EXPECT_EQ(ship.gunCount, c.kept);
        for (int i = 0; i < c.kept; ++i) {
            // Only the last gun kept starts with 0.2. For a count of 7 that is gun 3, not gun 6,
            // so the limit must be applied before the last gun is picked.
            EXPECT_FLOAT_EQ(ship.guns[i].spare, i == c.kept - 1 ? 0.2f : 0.0f) << c.count << " gun " << i;
        }
    }
}

// Matrices are stored column by column: column c starts at element 4 * c, and the position is in
// elements 12 to 14. The fourth element of the column is dropped.
Vec3f Column(const Matrix4f& m, int c) { return {m[4 * c], m[4 * c + 1], m[4 * c + 2]}; }

float Dot3(const Vec3f& a, const Vec3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

TEST(Laser, LaunchFromAGunOfATurnedShip)
{
    // Ship yawed 90 degrees left (its -Z points along world -X), at (10, 20, 30).
    Matrix4f ship = Matrix4f::Identity();
    ship[0] = 0; ship[2] = -1;
    ship[8] = 1; ship[10] = 0;
    ship[12] = 10; ship[13] = 20; ship[14] = 30;
    GunMount gun;
    gun.position = {1, 2, 3};
    gun.direction = {0, 0.6f, -0.8f};

    Laser laser(100.0f);
    laser.Launch(ship, gun);
    const Matrix4f& m = laser.GetMatrix();
    // Local X -> world -Z, local Y -> world Y, local Z -> world X.
    const float expected[16] = {0, 0, -1, 0, -0.8f, 0.6f, 0, 0, 0.6f, 0.8f, 0, 0, 13, 22, 29, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(m[i], expected[i], 1e-6f) << i;
    }
    EXPECT_FLOAT_EQ(laser.GetPosition().x, 13.0f);
    EXPECT_FLOAT_EQ(laser.vel.x, -80.0f);
    EXPECT_FLOAT_EQ(laser.vel.y, 60.0f);
    EXPECT_FLOAT_EQ(laser.GetLife(), 3.0f);
    // Until the first Update the segment has no length: both ends lie at the muzzle.
    EXPECT_FLOAT_EQ(laser.GetSegment().start.z, 29.0f);
    EXPECT_FLOAT_EQ(laser.GetSegment().end.z, 29.0f);
}

// Angled guns: the bolt's drawing matrix stays rigid (no shear, no mirror), its Y axis still points
// along the gun and its X axis leans the same way as the unsquared hx*X - dx*Y, while the flight and
// the collision segment follow the gun's direction as before.
TEST(Laser, BoltsOfAngledGunsAreDrawnWithRigidMatrices)
{
    Matrix4f ship = Matrix4f::Identity();
    ship[0] = 0; ship[2] = -1;
    ship[8] = 1; ship[10] = 0;
    ship[12] = 10; ship[13] = 20; ship[14] = 30;
    // Each direction has length 1, which the checks below rely on: the dot product with the Y axis
    // is 1 only for unit vectors, and hx is the root of 1 - d.x * d.x.
    const Vec3f directions[] = {{0.6f, 0, -0.8f}, {-0.48f, 0.6f, -0.64f}, {0.8f, 0, 0.6f}, {0.28f, -0.96f, 0}};
    for (const Vec3f& d : directions) {
        SCOPED_TRACE(testing::Message() << "direction " << d.x << ", " << d.y << ", " << d.z);
        GunMount gun;
        gun.position = {1, 2, 3};
        gun.direction = d;
        Laser laser(100.0f);
        laser.Launch(ship, gun);
        const Matrix4f& m = laser.GetMatrix();
        const Vec3f axes[3] = {Column(m, 0), Column(m, 1), Column(m, 2)};
        // Dot products of 1 on the diagonal and 0 elsewhere rule out scaling and shear. A mirrored
        // matrix would pass too, hence the cross product below: X x Y is Z in a rotation and -Z in
        // a mirror image.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(Dot3(axes[i], axes[j]), i == j ? 1.0f : 0.0f, 1e-6f) << "columns " << i << ", " << j;
            }
        }
        const Vec3f xy{axes[0].y * axes[1].z - axes[0].z * axes[1].y, axes[0].z * axes[1].x - axes[0].x * axes[1].z,
                       axes[0].x * axes[1].y - axes[0].y * axes[1].x};
        EXPECT_NEAR(Dot3(xy, axes[2]), 1.0f, 1e-6f) << "right-handed";
        const Vec3f along = RotateLocal(ship, d);
        EXPECT_NEAR(Dot3(axes[1], along), 1.0f, 1e-6f) << "Y along the gun";
        const float hx = std::sqrt(1.0f - d.x * d.x);
        // The X axis cannot match the unsquared one exactly, as that one is not at right angles to
        // the gun. For (0.28, -0.96, 0) the unsquared axis is (0.96, -0.28, 0), its dot product
        // with the gun is 0.5376, and the nearest perpendicular axis reaches only sqrt(1 - 0.289)
        // = 0.843. The limit of 0.8 leaves room for that.
        EXPECT_GT(Dot3(axes[0], RotateLocal(ship, {hx, -d.x, 0})), 0.8f);
        EXPECT_EQ(m[3], 0.0f);
        EXPECT_EQ(m[7], 0.0f);
        EXPECT_EQ(m[11], 0.0f);
        EXPECT_EQ(m[15], 1.0f);
        const Vec3f muzzle{13, 22, 29};
        EXPECT_FLOAT_EQ(m[12], muzzle.x);
        EXPECT_FLOAT_EQ(m[13], muzzle.y);
        EXPECT_FLOAT_EQ(m[14], muzzle.z);

        // Half a second at speed 100 is 50 units along the gun, and the first segment starts at
        // the muzzle.
        laser.Update(0.5f);
        EXPECT_FLOAT_EQ(laser.GetSegment().start.x, muzzle.x);
        EXPECT_NEAR(laser.GetSegment().end.x, muzzle.x + 50.0f * along.x, 1e-4f);
        EXPECT_NEAR(laser.GetSegment().end.y, muzzle.y + 50.0f * along.y, 1e-4f);
        EXPECT_NEAR(laser.GetSegment().end.z, muzzle.z + 50.0f * along.z, 1e-4f);
    }
}

TEST(Laser, GunDirectionsOutsideTheUnitRangeStayFinite)
{
    GunMount mounts[2];
    mounts[0].direction = {1.5f, 0, -2.0f};  // |x| and |z| above 1: no square root of a negative
    const float nan = std::numeric_limits<float>::quiet_NaN();
    mounts[1].direction = {nan, nan, nan};  // a mount drawn from two equal points
    Ship ship(1);
    PlaceShip(ship, {});
    ship.SetGuns(mounts, 2);
    EXPECT_FLOAT_EQ(ship.guns[1].direction.z, -1.0f) << "a gun without direction fires straight ahead";
    // A salvo launches both guns in one Fire, in gun order, so laser 0 belongs to mount 0 and
    // laser 1 to mount 1.
    ship.SetGunMode(3);
    ship.shotTimer = 1.0f;
    ship.Fire();
    for (int g = 0; g < 2; ++g) {
        const Laser& laser = *ship.GetLaser(g);
        for (int i = 0; i < 16; ++i) {
            EXPECT_TRUE(std::isfinite(laser.matrix[i])) << "laser " << g << " element " << i;
        }
        EXPECT_TRUE(std::isfinite(laser.vel.x) && std::isfinite(laser.vel.z));
    }
    // The whole speed of 500 goes along -Z, so the replaced direction is used in flight too and
    // not just stored.
    EXPECT_FLOAT_EQ(ship.GetLaser(1)->vel.z, -500.0f);
}

TEST(Laser, SegmentSpansTheLastTwoStepsAndDragActsOncePerUpdate)
{
    const struct {
        float drag;
        float speedAfter[3];
    } cases[] = {{0.0f, {100, 100, 100}}, {0.5f, {50, 25, 12.5f}}};
    for (const auto& c : cases) {
        Laser laser(100.0f);
        laser.drag = c.drag;
        GunMount gun;
        gun.direction = {0, 1, 0};
        laser.Launch(Matrix4f::Identity(), gun);
        float y[4] = {0, 0, 0, 0};
        for (int step = 0; step < 3; ++step) {
            // An update leaves the share 1 - drag of the speed however long it is: with 0.5 the
            // speed goes 100, 50, 25, 12.5 although the second step is five times as long. Life
            // does follow dt: 3 - (0.1 + 0.5 + 0.1) = 2.3.
            laser.Update(step == 1 ? 0.5f : 0.1f);  // drag does not depend on dt
            y[step + 1] = laser.GetPosition().y;
            EXPECT_FLOAT_EQ(laser.vel.y, c.speedAfter[step]) << "drag " << c.drag << " step " << step;
            // From the third update on the start trails by two steps, so neighbouring segments
            // overlap. Without drag the heights are 0, 10, 60, 70 and the last segment runs from
            // 10 to 70.
            EXPECT_FLOAT_EQ(laser.GetSegment().start.y, y[step > 0 ? step - 1 : 0]);
            EXPECT_FLOAT_EQ(laser.GetSegment().end.y, y[step + 1]);
        }
        EXPECT_NEAR(laser.GetLife(), 2.3f, 1e-6f);
    }
}

TEST(Laser, FreeLaserDoesNotMoveAndDrawingFollowsThePosition)
{
    Laser laser(100.0f);
    laser.Update(1.0f);
    // A laser starts out free with life -1, and updating it does not count that down further.
    EXPECT_FLOAT_EQ(laser.GetLife(), -1.0f);

    GunMount gun;
    gun.direction = {0, 0, -1};
    laser.Launch(Matrix4f::Identity(), gun);
    laser.Update(0.25f);
    // Update moves the position but not the matrix; the delta is the distance between them, here
    // 100 * 0.25 along -Z. ApplyLaserMotion brings the matrix up to the position, so it has to run
    // before the matrix is used for drawing.
    EXPECT_FLOAT_EQ(laser.GetMotionDelta(2), -25.0f);
    ApplyLaserMotion(laser);
    EXPECT_FLOAT_EQ(laser.GetMatrix()[14], -25.0f);
    EXPECT_FLOAT_EQ(laser.GetMotionDelta(2), 0.0f);

    for (const float freeLife : {-1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // The velocity from the launch is still there, so a free laser that moved would show up at
        // -125.
        laser.SetLife(freeLife);
        laser.Update(1.0f);
        EXPECT_FLOAT_EQ(laser.GetPosition().z, -25.0f) << "life " << freeLife;
        EXPECT_FLOAT_EQ(laser.GetSegment().end.z, -25.0f) << "life " << freeLife;
    }
}

TEST(Laser, ParametersReachEveryLaserOfTheShip)
{
    GameParameters p;
    p.laser_velocity = 321.0f;
    p.laser_b = 0.25f;
    p.laser_life = 1.5f;
    p.laser_mode = 2;
    Ship ship(1);
    ship.ApplyParameters(p);
    // Each laser holds its own copy of the values, so one left out would fly with old settings
    // once the pool hands it out.
    for (int g = 0; g < kLasersPerShip; ++g) {
        const Laser& laser = *ship.GetLaser(g);
        EXPECT_FLOAT_EQ(laser.speed, 321.0f);
        EXPECT_FLOAT_EQ(laser.drag, 0.25f);
        EXPECT_FLOAT_EQ(laser.lifetime, 1.5f);
        EXPECT_EQ(laser.mode, 2);
    }
    EXPECT_FLOAT_EQ(ship.laserSpeed, 321.0f);
}

}  // namespace
