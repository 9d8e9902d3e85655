// game_round_test.cpp -- a round without a window: its end within a tick, and nothing played after the scores
#include "app/game_parameters.h"
#include "sim/game_round.h"
#include "tests/headless/ship_test_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

int NoDraw() { return 0; }

// A ship model of radius 5 with the unit box as its part and one gun firing ahead.
struct SmallShipModel : Model {
    SmallShipModel()
    {
        objects.push_back(MakeBoxPart({-1, -1, -1}, {1, 1, 1}));
        parts[0] = objects[0].get();
        partCount = 1;
        sphereRadius = 5.0f;
        gunMounts[0].position = {0, 0, -2};
        gunMounts[0].direction = {0, 0, -1};
        gunMountCount = 1;
    }
};

// A one-minute round of two ships that the human player's ship 0 starts with its trigger held.
struct OneMinuteRound {
    SmallShipModel model;
    GameRound round;
    int overCalls = 0;
    int shotsAtTheEnd = -1;

    OneMinuteRound()
    {
        round.CreateFleet(model);
        round.Restart(2, 1, kHumanFliesShip0, NoDraw);
        round.Tune(GameParameters());
        round.GetShip(0).SetTrigger(1);
    }

    int ShotsInFlight()
    {
        int count = 0;
        for (int g = 0; g < kLasersPerShip; ++g) {
            count += round.GetShip(0).GetLaser(g)->IsInFlight() ? 1 : 0;
        }
        return count;
    }

    void Tick(float dt)
    {
        round.Tick(dt, NoDraw, [this] {
            ++overCalls;
            shotsAtTheEnd = ShotsInFlight();
        });
    }
};

TEST(GameRoundEnd, ALongLastTickPlaysOnlyUpToTheEnd)
{
    // 59.5 s played, then a 2 s hitch: the ships fly its first half second, the rest is after the scores.
    const struct {
        float lastTick;
        float playedOfIt;
    } cases[] = {{2.0f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastTick);
        OneMinuteRound r;
        Ship& player = r.round.GetShip(0);
        player.SetTrigger(0);  // its gun timer then counts the time its flight model runs
        r.Tick(59.5f);
        const double before = r.round.Seconds();
        const float shotTimerBefore = player.shotTimer;
        r.Tick(c.lastTick);
        EXPECT_DOUBLE_EQ(r.round.Seconds() - before, c.lastTick) << "the round clock counts the whole tick";
        EXPECT_EQ(r.overCalls, c.playedOfIt < c.lastTick ? 1 : 0);
        EXPECT_NEAR(player.shotTimer - shotTimerBefore, c.playedOfIt, 1e-4f);
    }
}

TEST(GameRoundEnd, TheEndIsFoundBeforeTheShipsStepsAndNothingPlaysAfterIt)
{
    OneMinuteRound r;
    r.Tick(60.0f);  // exactly the round's length: the end comes with the next tick's first moment
    ASSERT_EQ(r.overCalls, 0);
    const int shots = r.ShotsInFlight();
    const Matrix4f placed = r.round.GetShip(1).GetMatrix();
    const float flown = r.round.GetShip(1).GetCoordinate(kThrust);
    const float shotTimer = r.round.GetShip(0).shotTimer;

    r.Tick(0.5f);
    EXPECT_EQ(r.overCalls, 1);
    EXPECT_EQ(r.shotsAtTheEnd, shots) << "the scores come before any step of the tick";
    EXPECT_EQ(r.round.GetShip(1).GetCoordinate(kThrust), flown);
    EXPECT_EQ(r.round.GetShip(0).shotTimer, shotTimer);
    EXPECT_EQ(r.round.GetShip(0).trigger, 0) << "the end lets go of the trigger";
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(r.round.GetShip(1).GetMatrix()[k], placed[k]);
    }
}

TEST(GameRoundEnd, ATickTimeThatIsNotFiniteCountsAsNone)
{
    for (const float dt : {NAN, INFINITY, -INFINITY}) {
        OneMinuteRound r;
        r.Tick(1.0f);
        const double before = r.round.Seconds();
        r.Tick(dt);
        EXPECT_EQ(r.round.Seconds(), before) << dt;
        EXPECT_EQ(r.overCalls, 0) << dt;
        for (unsigned i = 0; i < r.round.ShipCount(); ++i) {
            EXPECT_TRUE(r.round.GetShip(i).IsStateFinite()) << dt << " ship " << i;
        }
    }
}

// New Game asks for a round of any length: it lasts that many minutes, one at the least, and the ships fly from
// its first tick until its end.
TEST(GameRoundLength, ARoundLastsItsMinutesAndAtLeastOne)
{
    const struct {
        int minutes;
        double lasts;  // seconds
    } cases[] = {{1, 60.0}, {2, 120.0}, {3, 180.0}, {0, 60.0}, {-3, 60.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        OneMinuteRound r;
        r.round.Restart(2, c.minutes, kHumanFliesShip0, NoDraw);
        EXPECT_DOUBLE_EQ(r.round.SecondsLeft(), c.lasts);
        const float flown = r.round.GetShip(0).GetCoordinate(kThrust);
        r.Tick(0.5f);
        EXPECT_NE(r.round.GetShip(0).GetCoordinate(kThrust), flown) << "the first tick is flown";
        while (r.round.SecondsLeft() > 0.75) {
            r.Tick(0.5f);
        }
        EXPECT_NEAR(r.round.SecondsLeft(), 0.5, 1e-6);
        EXPECT_EQ(r.overCalls, 0) << "half a second left";
        r.Tick(1.0f);
        EXPECT_EQ(r.overCalls, 1) << "the end";
    }
}

// However many ships New Game asks for, the round takes from one to the whole fleet, and the score box lists them.
TEST(GameRoundShips, ARoundTakesOneShipToTheWholeFleet)
{
    const struct {
        int asked;
        int taking;
    } cases[] = {{2, 2}, {kFleetSize, kFleetSize}, {kFleetSize + 1, kFleetSize}, {1000, kFleetSize}, {1, 1},
                 {0, 1}, {-3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        OneMinuteRound r;
        r.round.Restart(c.asked, 1, kHumanFliesShip0, NoDraw);
        EXPECT_EQ(r.round.TakingPartCount(), static_cast<unsigned>(c.taking));
        const wxString scores = r.round.Scores();
        EXPECT_EQ(scores.Freq('\n'), 1 + c.taking) << "Time is over, the player's score, one line each AI ship";
        const wxString last = c.taking == 1 ? wxString("Your Score") : wxString::Format("AI Ship %d ", c.taking - 1);
        EXPECT_NE(scores.find(last), wxString::npos) << scores;
    }
}

}  // namespace

namespace {

// A round of `ships` on the small ship, tuned as New Game tunes it.
struct TunedRound {
    SmallShipModel model;
    GameRound round;

    explicit TunedRound(int ships, const GameParameters& tuning = GameParameters())
    {
        round.CreateFleet(model);
        round.Restart(ships, 1, kHumanFliesShip0, NoDraw);
        round.Tune(tuning);
    }
};

// New Game's tuning reaches every ship taking part, the first and the last, and no ship beyond them.
TEST(GameRound, NewGamesTuningReachesEveryShipTakingPartAndNoOther)
{
    GameParameters tuning;
    tuning.ship_mass = 33.0f;
    tuning.laser_velocity = 777.0f;
    for (const int ships : {1, 5, kFleetSize}) {
        const TunedRound tuned(ships, tuning);
        for (int i = 0; i < kFleetSize; ++i) {
            const bool takesPart = i < ships;
            EXPECT_EQ(tuned.round.Ships()[i]->mass == 33.0f, takesPart) << ships << " ships, ship " << i;
            EXPECT_EQ(tuned.round.Ships()[i]->laserSpeed == 777.0f, takesPart) << ships << " ships, ship " << i;
        }
    }
}

// A frame without drawing plays every taking-part ship's explosion on, the first's and the last's.
TEST(GameRound, AFrameWithoutDrawingPlaysEveryShipsExplosionOn)
{
    constexpr int kShips = 6;
    TunedRound tuned(kShips);
    for (int i = 0; i < kShips; ++i) {
        Ship& ship = tuned.round.GetShip(i);
        ship.DMd.alive = 0;
        ship.DMd.hullVisible = 0;
        ship.DMd.exploding = 1;
        ship.DMd.explosionAge = 0.0f;
    }
    tuned.round.FrameWithoutDrawing(0.25f, NoDraw);
    for (int i = 0; i < kShips; ++i) {
        EXPECT_EQ(tuned.round.GetShip(i).GetExplosionAge(), 0.25f) << "ship " << i;
    }
}

// At the round's end every ship taking part, the first and the last, lets go of its controls and trigger.
TEST(GameRound, AtItsEndEveryShipTakingPartLetsGoOfItsControls)
{
    constexpr int kShips = 5;
    TunedRound tuned(kShips);
    for (int i = 0; i < kShips; ++i) {
        tuned.round.GetShip(i).SetTrigger(1);
        tuned.round.GetShip(i).SetInput(kPitch, 10.0f);
    }
    tuned.round.End();
    for (int i = 0; i < kShips; ++i) {
        EXPECT_EQ(tuned.round.GetShip(i).trigger, 0) << "ship " << i;
        for (int axis = 0; axis < kControlAxes; ++axis) {
            EXPECT_EQ(tuned.round.GetShip(i).u[axis], 0.0f) << "ship " << i << ", axis " << axis;
        }
    }
}

}  // namespace
