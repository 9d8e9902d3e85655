// round_start_test.cpp -- what a New Game does to the ships taking part: start cells, scores, the player's thrust
#include "app/game_parameters.h"
#include "sim/game_round.h"
#include "sim/vec_math.h"
#include "tests/headless/ship_test_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRadius = 5.0f;
constexpr int kShips = 64;

// A ship model of radius 5 with the unit box as its part.
struct SmallShipModel : Model {
    SmallShipModel()
    {
        objects.push_back(MakeBoxPart({-1, -1, -1}, {1, 1, 1}));
        parts[0] = objects[0].get();
        partCount = 1;
        sphereRadius = kRadius;
    }
};

// Draws spread over the whole range, the same at every run.
int SpreadDraw()
{
    static unsigned state = 1;
    state = state * 1103515245u + 12345u;
    return int((state >> 16) & 0x7FFF);
}

// A ship starts in its cell: 20 radii wide, centred 10 radii out along one of the 27 grid directions.
bool InSomeStartCell(const Vec3f& p)
{
    const float reach = 10.0f * kRadius;
    return std::any_of(std::begin(directionTable), std::end(directionTable), [&](const Vec3f& d) {
        return std::fabs(p.x - reach * d.x) <= reach && std::fabs(p.y - reach * d.y) <= reach &&
               std::fabs(p.z - reach * d.z) <= reach;
    });
}

TEST(RoundStart, ShipsStartInCellsTenRadiiOutAcrossTheWholeGrid)
{
    SmallShipModel model;
    GameRound round;
    round.CreateFleet(model);
    round.Restart(kShips, 1, kHumanFliesShip0, SpreadDraw);
    float farthest = 0.0f;
    for (int i = 0; i < kShips; ++i) {
        const Vec3f p = Position(round.GetShip(i).maty);
        EXPECT_TRUE(InSomeStartCell(p)) << "ship " << i;
        farthest = std::max({farthest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    }
    EXPECT_GT(farthest, 10.0f * kRadius) << "the outer cells reach 20 radii out";
}

TEST(RoundStart, ScoresStartAtZeroAndThePlayerAtFullThrust)
{
    SmallShipModel model;
    GameRound round;
    round.CreateFleet(model);
    for (int i = 0; i < kFleetSize; ++i) {
        round.GetShip(i).SetKills(7);
        round.GetShip(i).SetDeaths(3);
    }
    round.Restart(4, 1, kHumanFliesShip0, SpreadDraw);
    GameParameters params;
    params.ship_limit_u[kThrust] = 123.0f;
    params.ship_lb[kThrust] = -4.0f;
    round.Tune(params);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(round.GetShip(i).GetKills(), 0) << "ship " << i;
        EXPECT_EQ(round.GetShip(i).GetDeaths(), 0) << "ship " << i;
    }
    EXPECT_EQ(round.GetShip(4).GetKills(), 7) << "a ship that takes no part keeps its score";
    const Ship& player = round.GetShip(0);
    EXPECT_FLOAT_EQ(player.u[kThrust], 123.0f);
    EXPECT_FLOAT_EQ(player.b[kThrust], -4.0f) << "the thrust's damping while held";
}

}  // namespace
