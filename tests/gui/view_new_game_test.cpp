// view_new_game_test.cpp -- a new game: round fields, clocks, scattered ships, tuning values and the player's thrust
#include "sim/game_random.h"
#include "tests/gui/view_test_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace viewtest;

// Starts games through StartNewGame on a real view and reads back what the call left in the ships,
// the view's round fields and the host frame. The fixture loads a colour scene, stops the frame
// and picks three tuning values that the checks look for later. A ship showing them was reached by
// the call, and one still showing its scene values was not. The random sequence is global, so the
// scatter test seeds it itself before it predicts positions. The remaining tests cover small,
// out-of-range and other-mode settings.
class ViewNewGameTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteColourScene(m_scene);
        m_host = std::make_unique<ViewHost>(m_scene.Path());
        ASSERT_TRUE(m_host->IsShown());
        // With the frame stopped no idle tick moves the ships between a call and its checks, and a
        // later running value of 1 must come from StartNewGame.
        m_host->Frame().running = 0;
        m_params.ship_limit_u[3] = 150.0f;
        m_params.ship_lb[3] = -3.0f;
        // Differs from the mass of 10 that ships have from the scene, so 12 marks a ship that was
        // handed the values.
        m_params.ship_mass = 12.0f;
    }

    TuTFormArea& View() { return m_host->View(); }
    ViewHostFrame& Frame() { return m_host->Frame(); }

    SceneDir m_scene;
    std::unique_ptr<ViewHost> m_host;
    GameParameters m_params;
};

TEST_F(ViewNewGameTest, DefaultGameScattersFourShipsAndHandsThemTheTuningValues)
{
    // Marks four ships beyond the default four, so that the reset of ships 0 to 3 and the
    // untouched ship 4 can be told apart.
    for (int i = 0; i < 8; ++i) {
        View().GetShip(i).SetKills(7);
    }
    Frame().controlMode = 3;
    // Started before the call and after the round clock: only a restart in the call reads less.
    const GameClock sinceCall;
    View().StartNewGame(NewGameSettings(), m_params);
    // Read before the other clock: in the reverse order the time between the two reads would count
    // against the round clock and could fail a correct restart.
    const double roundSeconds = Frame().roundClock.Seconds();
    const double callSeconds = sinceCall.Seconds();

    EXPECT_EQ(View().GetShipCount(), 4u);
    EXPECT_EQ(View().GetTimeLimit(), 15);
    EXPECT_EQ(View().GetMinuteCount(), 1);
    EXPECT_EQ(View().GetPlayerKind(), 0);
    EXPECT_EQ(View().IsAiEnabled(), 1);
    EXPECT_EQ(View().GetFullThrottle(), 150.0f);
    EXPECT_EQ(Frame().running, 1);
    EXPECT_EQ(Frame().controlMode, 1);
    EXPECT_LE(roundSeconds, callSeconds) << "the round clock starts with the game";

    // The direction adds at most 10 R either way and the offset lies from -10 R up to but not
    // including 10 R, hence the closed lower and open upper bound of 20 R.
    const float limit = 20.0f * kTestShipRadius;
    for (int i = 0; i < 4; ++i) {
        const Ship& ship = View().GetShip(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(ship.GetID(), i);
        EXPECT_EQ(ship.GetKills(), 0);
        EXPECT_EQ(ship.mass, 12.0f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(ship.GetMatrix()[12 + axis], -limit);
            EXPECT_LT(ship.GetMatrix()[12 + axis], limit);
        }
    }
    EXPECT_EQ(View().GetShip(4).GetKills(), 7) << "ships not taking part are not touched";
    EXPECT_EQ(View().GetShip(4).mass, 10.0f);
    EXPECT_EQ(View().GetShip(0).u[3], 150.0f) << "the player starts at full thrust";
    EXPECT_EQ(View().GetShip(0).b[3], -3.0f);
}

// Each ship in turn takes one draw for its grid direction, three for its offsets in x, y and z and three
// for the AI pick, which only advance the sequence; it starts at 10 R times the direction plus offsets
// of 20 R u - 10 R, with u = k / 32768 for a draw k.
TEST_F(ViewNewGameTest, ScatterDrawsDirectionOffsetsAndPickInTurnForEveryShip)
{
    constexpr int kShips = 6;
    constexpr int kDrawsPerShip = 7;
    const float r = kTestShipRadius;
    NewGameSettings settings;
    settings.shipCount = kShips;
    for (const unsigned seed : {1u, 2026u}) {
        SCOPED_TRACE(seed);
        GameRandomSequence() = GameRandomState::Seeded(seed);
        // One draw more than the 42 the six ships use; the last entry is what the sequence must
        // give next after the game has started.
        std::vector<int> k(kShips * kDrawsPerShip + 1);
        for (int& draw : k) {
            draw = GameRandom() & 32767;
        }
        // Rewinds the sequence, so that StartNewGame takes the same draws that were just recorded.
        GameRandomSequence() = GameRandomState::Seeded(seed);
        View().StartNewGame(settings, m_params);
        for (int i = 0; i < kShips; ++i) {
            const int* draws = &k[static_cast<size_t>(i) * kDrawsPerShip];
            // Multiplying before the integer division spreads the draws over entries 0 to 26:
            // 16384 gives 442368 / 32768 = 13, and 32767 still gives 26.
            const Vec3f& d = directionTable[draws[0] * 27 / 32768];
            // With a direction of 1 in x and a draw of 24576, u is 0.75 and the ship starts at 10
            // R + 15 R - 10 R = 15 R.
            const float start[3] = {10 * r * d.x + 20 * r * (draws[1] / 32768.0f) - 10 * r,
                                    10 * r * d.y + 20 * r * (draws[2] / 32768.0f) - 10 * r,
                                    10 * r * d.z + 20 * r * (draws[3] / 32768.0f) - 10 * r};
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(View().GetShip(i).GetMatrix()[12 + axis], start[axis], 1e-4f)
                    << "ship " << i << " axis " << axis;
            }
        }
        EXPECT_EQ(GameRandom() & 32767, k.back()) << "seven draws a ship, and no others";
    }
}

TEST_F(ViewNewGameTest, OneShipGamePlacesOnlyShipZero)
{
    NewGameSettings settings;
    settings.shipCount = 1;
    View().StartNewGame(settings, m_params);
    EXPECT_EQ(View().GetShipCount(), 1u);
    EXPECT_EQ(View().GetShip(1).GetMatrix()[14], -15.0f) << "ship 1 stays where the scene put it";
    EXPECT_EQ(View().GetShip(1).mass, 10.0f);
    EXPECT_EQ(View().GetShip(0).mass, 12.0f);
}

TEST_F(ViewNewGameTest, RecordOutsideTheDialogsRangesIsKeptWithinTheShipArray)
{
    struct Case {
        int ships, minutes;
        unsigned expectedShips;
        int expectedMinutes;
    };
    // Ship counts are held to 1 to 64, so 65 becomes 64 and -3 becomes 1; minutes are raised to at
    // least 1, while 240 passes unchanged.
    for (const Case& c : {Case{0, 0, 1u, 1}, Case{65, -5, 64u, 1}, Case{-3, 240, 1u, 240}, Case{64, 1, 64u, 1}}) {
        SCOPED_TRACE(c.ships);
        NewGameSettings settings;
        settings.shipCount = c.ships;
        settings.timeMinutes = c.minutes;
        View().StartNewGame(settings, m_params);
        EXPECT_EQ(View().GetShipCount(), c.expectedShips);
        EXPECT_EQ(View().GetTimeLimit(), c.expectedMinutes);
        Frame().running = 1;
        // A tick and a frame walk the ships with the corrected count, which a stored count alone
        // would not exercise.
        EXPECT_TRUE(View().Tick(0.01f));
        EXPECT_TRUE(View().DrawFrame(0.01f));
        Frame().running = 0;
    }
}

TEST_F(ViewNewGameTest, OtherGameModeOnlyHandsOutTheTuningValues)
{
    View().GetShip(0).SetKills(3);
    NewGameSettings settings;
    settings.gameMode = 1;
    // Differs from the four ships the view already has, so a count of 4 afterwards shows that this
    // setting was not taken over.
    settings.shipCount = 9;
    View().StartNewGame(settings, m_params);
    EXPECT_EQ(View().GetShipCount(), 4u);
    EXPECT_EQ(View().GetShip(0).GetKills(), 3);
    EXPECT_EQ(View().GetShip(3).mass, 12.0f);
    EXPECT_EQ(View().IsAiEnabled(), 1);
    EXPECT_EQ(Frame().running, 0);
}

}  // namespace
