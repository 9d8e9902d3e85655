// ship_motion_test.cpp -- integrated turns and travel applied to the ship's matrix in its own frame
#include "sim/ship_motion.h"
#include "tests/headless/ship_test_fixtures.h"

#include <gtest/gtest.h>

namespace {

struct MotionCase {
    const char* what;
    float delta[4];
    Vec3f nose;      // world direction of local -Z afterwards
    Vec3f position;  // after travelling delta[3] along the new nose
};

TEST(ShipMotion, TurnsAboutOwnAxesThenTravelsAlongTheNewNose)
{
    const MotionCase cases[] = {
        {"pitch up", {90, 0, 0, 10}, {0, 1, 0}, {0, 10, 0}},
        {"yaw left", {0, 90, 0, 10}, {-1, 0, 0}, {-10, 0, 0}},
        {"roll keeps the nose", {0, 0, 90, 10}, {0, 0, -1}, {0, 0, -10}},
        {"pitch then yaw about the pitched Y", {90, 90, 0, 5}, {-1, 0, 0}, {-5, 0, 0}},
        {"a whole turn is no turn", {360, -360, 720, 3}, {0, 0, -1}, {0, 0, -3}},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Ship ship(1);
        ship_test::PlaceShip(ship, {});
        for (int axis = 0; axis < 4; ++axis) {
            ship.SetCoordinate(axis, c.delta[axis]);
        }
        ApplyShipMotion(ship);
        const Matrix4f& m = ship.GetMatrix();
        EXPECT_NEAR(-m[8], c.nose.x, 1e-5f);
        EXPECT_NEAR(-m[9], c.nose.y, 1e-5f);
        EXPECT_NEAR(-m[10], c.nose.z, 1e-5f);
        EXPECT_NEAR(m[12], c.position.x, 1e-4f);
        EXPECT_NEAR(m[13], c.position.y, 1e-4f);
        EXPECT_NEAR(m[14], c.position.z, 1e-4f);
        for (int axis = 0; axis < 4; ++axis) {
            EXPECT_FLOAT_EQ(ship.GetMotionDelta(axis), 0.0f) << "committed";
        }
    }
}

}  // namespace

namespace {

// The fleet's motion reaches ships 0 .. count-1, the first and the last, and no other.
TEST(ShipMotion, TheFleetsMotionMovesEveryShipItNamesAndNoOther)
{
    constexpr unsigned kShips = 4;
    ObjectArray<Ship> ships;
    for (unsigned i = 0; i <= kShips; ++i) {
        ships.push_back(std::make_unique<Ship>(static_cast<int>(i)));
        ship_test::PlaceShip(*ships.back(), {});
        ships.back()->SetCoordinate(kThrust, 10.0f);
    }
    ApplyFleetMotion(ships, kShips);
    for (unsigned i = 0; i <= kShips; ++i) {
        EXPECT_EQ(ships[i]->GetMatrix()[14], i < kShips ? -10.0f : 0.0f) << "ship " << i;
    }
}

}  // namespace
