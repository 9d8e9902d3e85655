// view_game_tick_test.cpp -- the round clock: minutes counted from tick time, the end of a round and its scores
#include "tests/gui/view_test_host.h"
#include "tools/harness/message_box_catcher.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>

namespace {

using namespace viewtest;

// Drives a view's round clock by calling Tick with chosen lengths of time, so that minutes of play
// pass without waiting, and checks what this leaves in the view, its ships and the frame. Each
// test begins its round with StartRound on the view that SetUp opened, then ticks and reads the
// state back. Two tests also send idle events straight to the view's handler, and one of these
// really sleeps, because idle turns measure the elapsed time themselves.
class ViewGameTickTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteColourScene(m_scene);  // ships without guns: nobody's score changes during the round
        m_host = std::make_unique<ViewHost>(m_scene.Path());
        ASSERT_TRUE(m_host->IsShown());
    }
    void TearDown() override { m_host.reset(); }

    TuTFormArea& View() { return m_host->View(); }
    ViewHostFrame& Frame() { return m_host->Frame(); }

    // Declared before the host, so the scene is destroyed after the view that was opened from its
    // path.
    SceneDir m_scene;
    std::unique_ptr<ViewHost> m_host;
};

// Ship 0 is the player in the score text. The kills need one entry per ship, since the test
// indexes them by ship number.
struct RoundCase {
    int ships;
    int minutes;
    std::vector<int> kills;
    const char* scores;
};

TEST_F(ViewGameTickTest, RoundEndsAfterItsMinutesOfTickTimeWithEveryShipsScore)
{
    const RoundCase cases[] = {
        {1, 1, {4}, "Time is over\nYour Score  4 ships destroyed\n"},
        {3, 2, {5, 2, 0},
         "Time is over\nYour Score  5 ships destroyed\nAI Ship 1 2 ships destroyed\nAI Ship 2 0 ships destroyed\n"},
    };
    // Both cases use one view, so the second also shows that a new round can start after one has
    // ended.
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.scores);
        StartRound(View(), c.ships, c.minutes);
        for (int i = 0; i < c.ships; ++i) {
            View().GetShip(i).SetKills(c.kills[i]);
        }
        // One-second ticks: the round's last minute is counted when the sum first passes 60 s.
        for (int second = 1; second <= 60 * c.minutes; ++second) {
            ASSERT_TRUE(View().Tick(1.0f));
            ASSERT_DOUBLE_EQ(View().GetSecondsLeft(), 60.0 * c.minutes - second) << "the HUD's time left";
        }
        // Exactly 60 s per minute does not end the round: with one minute, 60 ticks leave 0 s and
        // the game still runs, and the 61st ends it.
        EXPECT_EQ(Frame().running, 1);

        // Neither 0 nor 1, so a callback that never ran cannot pass for a stopped game.
        int runningDuringBox = -1;
        const MessageBoxCatcher boxes([&](const CaughtBox&) { runningDuringBox = Frame().running; });
        View().Tick(1.0f);
        ASSERT_EQ(boxes.Count(), 1);
        const CaughtBox& box = boxes.Boxes().front();
        EXPECT_EQ(box.message, c.scores);
        EXPECT_EQ(box.caption, "Information");
        EXPECT_TRUE(box.style & wxICON_INFORMATION);
        EXPECT_EQ(runningDuringBox, 0) << "the idle handler runs inside the box and must find the game stopped";
        EXPECT_EQ(Frame().controlMode, 2);
        EXPECT_EQ(View().IsAiEnabled(), 0);
        for (int i = 0; i < c.ships; ++i) {
            for (int axis = 0; axis < 4; ++axis) {
                EXPECT_EQ(View().GetShip(i).u[axis], 0.0f) << "ship " << i << " axis " << axis;
            }
        }
    }
}

TEST_F(ViewGameTickTest, AfterTheEndTicksDoNothing)
{
    StartRound(View(), 2, 1);
    const MessageBoxCatcher boxes;
    // 61 s passes the single minute and ends the round; the empty tick after it must not bring up
    // a second box.
    View().Tick(61.0f);
    View().Tick(0.0f);
    EXPECT_EQ(boxes.Count(), 1);
    // With thrust set, the ship would move if the later tick or idle turn still advanced the game.
    View().GetShip(1).SetInput(3, 100.0f);
    const float distance = View().GetShip(1).GetCoordinate(3);

    EXPECT_FALSE(View().Tick(5.0f));
    wxIdleEvent idle;
    View().GetEventHandler()->ProcessEvent(idle);
    EXPECT_FALSE(idle.MoreRequested()) << "a stopped game asks for no more idle turns";
    EXPECT_EQ(View().GetShip(1).GetCoordinate(3), distance);
    EXPECT_EQ(Frame().running, 0);
}

TEST_F(ViewGameTickTest, LongTickCountsOneMinuteAndTheNextTicksOneEach)
{
    StartRound(View(), 1, 4);
    ASSERT_EQ(View().GetMinuteCount(), 1);
    // A tick takes off at most one minute: 150 s leaves 90, the next empty tick leaves 30, and
    // 30.5 more makes 60.5, enough for the fourth.
    View().Tick(150.0f);
    EXPECT_EQ(View().GetMinuteCount(), 2);
    View().Tick(0.0f);
    EXPECT_EQ(View().GetMinuteCount(), 3);
    View().Tick(0.0f);
    EXPECT_EQ(View().GetMinuteCount(), 3) << "30 s are left towards the next minute";
    View().Tick(30.5f);
    EXPECT_EQ(View().GetMinuteCount(), 4);
    EXPECT_EQ(Frame().running, 1);
}

TEST_F(ViewGameTickTest, IdleTurnsCountTheTimeSinceThePreviousTurnButNotAStop)
{
    StartRound(View(), 1, 15);
    double counted = View().GetRoundSeconds();
    wxMilliSleep(30);
    wxIdleEvent running;
    View().GetEventHandler()->ProcessEvent(running);
    EXPECT_TRUE(running.MoreRequested());
    EXPECT_GE(View().GetRoundSeconds() - counted, 0.030) << "the time since the previous turn counts";

    Frame().running = 0;
    wxMilliSleep(50);
    // Started after the sleep but before the new round, so its reading is an upper limit for the
    // round's time however slow the machine is; counting the 50 ms stop would exceed it.
    const GameClock sinceNewGame;
    StartRound(View(), 1, 15);
    counted = View().GetRoundSeconds();
    wxIdleEvent first;
    View().GetEventHandler()->ProcessEvent(first);
    EXPECT_LE(View().GetRoundSeconds() - counted, sinceNewGame.Seconds()) << "the stop lands in the first tick";
}

TEST_F(ViewGameTickTest, ComputerPilotFliesShipZeroAndMayDrawItselfAsTarget)
{
    // With one ship every target drawn is the ship itself, which the pilot refuses and draws again.
    StartRound(View(), 1, kFirstOfferedMinutes, kComputerFliesShip0);
    for (int i = 0; i < 50; ++i) {
        View().Tick(0.02f);
    }
    EXPECT_EQ(View().GetShip(0).hasTarget, 0);

    StartRound(View(), 2, kFirstOfferedMinutes, kComputerFliesShip0);
    // The condition itself ticks the game, as the number of draws until ship 1 comes up is not
    // fixed.
    EXPECT_TRUE(WaitUntil([this] {
        View().Tick(0.02f);
        return View().GetShip(0).hasTarget == 1;
    })) << "the pilot of ship 0 finds ship 1";
    EXPECT_EQ(View().GetShip(0).target, &View().GetShip(1));

    StartRound(View(), 2, kFirstOfferedMinutes, kHumanFliesShip0);
    for (int i = 0; i < 200; ++i) {
        View().Tick(0.02f);
    }
    EXPECT_EQ(View().GetShip(0).hasTarget, 0) << "the player's ship has no pilot";
}

}  // namespace
