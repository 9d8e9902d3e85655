// realtime_loop_test.cpp -- the game in the toolkit's own event loop: game time keeps up with the wall clock,
// long ticks stay stable, and a stopped game leaves the loop quiet until New Game
#include "sim/vec_math.h"
#include "tests/gui/view_test_host.h"
#include "tools/harness/event_loop_run.h"
#include "tools/harness/message_box_catcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace viewtest;

constexpr long kIdleTurnsPerPaint = 20;  // a thousand and more here, under load; about one without asking

class RealTimeLoopTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_host = std::make_unique<ViewHost>(VEXA_SCENE_DIR, wxSize(640, 480));
        ASSERT_TRUE(m_host->IsShown());
    }
    void TearDown() override { m_host.reset(); }

    TuTFormArea& View() { return m_host->View(); }

    std::function<void()> ComputerRound(int ships, int minutes)
    {
        return [this, ships, minutes] { StartRound(View(), ships, minutes, kComputerFliesShip0); };
    }

    std::unique_ptr<ViewHost> m_host;
};

TEST_F(RealTimeLoopTest, GameTimeKeepsUpWithTheWallClockInA64ShipRound)
{
    const EventLoopRun run = RunEventLoop(View(), 4000, ComputerRound(64, 15));
    EXPECT_GT(run.paints, 0) << "the ticks' repaints draw frames";
    EXPECT_GE(run.gameSeconds, 0.98 * run.wallSeconds) << run.idleTurns << " ticks";
    EXPECT_LE(run.gameSeconds, run.wallSeconds + 1e-3);
}

// A running round asks for idle turns of its own; without them it would tick only when a paint or another event
// wakes the loop, about once a frame. A small view draws its frames quickly, so that the turns between them show
// however loaded the machine is.
TEST(RealTimeLoopSmallView, ARunningRoundAsksForManyIdleTurnsPerFrame)
{
    ViewHost host(VEXA_SCENE_DIR, wxSize(64, 48));
    ASSERT_TRUE(host.IsShown());
    const EventLoopRun run = RunEventLoop(host.View(), 1000, [&host] {
        StartRound(host.View(), 4, kFirstOfferedMinutes, kComputerFliesShip0);
    });
    EXPECT_GT(run.paints, 0);
    EXPECT_GE(run.idleTurns, kIdleTurnsPerPaint * run.paints) << run.paints << " paints";
}

TEST_F(RealTimeLoopTest, LongTicksKeepTurnRatesBoundedAndCountInFull)
{
    // The player has just let go of a turn at full rate; the release damping is the strongest there is.
    StartRound(View(), 64, kFirstOfferedMinutes, kHumanFliesShip0);
    Ship& player = View().GetShip(0);
    for (const float dt : {1.0f, 5.0f}) {
        player.dq[1] = 190.0f;
        player.SelectDamping(1, 1);
        const double before = View().GetRoundSeconds();
        View().Tick(dt);
        EXPECT_NEAR(View().GetRoundSeconds() - before, dt, 1e-6) << dt;
        for (int i = 0; i < 64; ++i) {
            const Ship& ship = View().GetShip(i);
            for (int axis = 0; axis < 3; ++axis) {
                // Inputs are clamped to the limit, so the rate cannot pass the limit over the weakest damping.
                const float weakest = std::min(std::fabs(ship.lb[axis]), std::fabs(ship.hb[axis]));
                EXPECT_LE(std::fabs(ship.dq[axis]), 1.001f * ship.limit_u[axis] / weakest)
                    << "dt " << dt << " ship " << i << " axis " << axis;
            }
        }
        EXPECT_LT(std::fabs(player.dq[1]), 1.0f) << "the released turn has died away";
    }
}

TEST_F(RealTimeLoopTest, ShipsFlyOnWhileTheDesktopDrawsNoFrame)
{
    // Unmapped without being minimised, as a desktop may stop drawing a window without saying so: no paint
    // comes, and nothing pauses the round.
    StartRound(View(), 8, 15, kComputerFliesShip0);
    std::vector<Vec3f> placed;
    for (int i = 0; i < 8; ++i) {
        placed.push_back(Position(View().GetShip(i).GetMatrix()));
    }
    m_host->Frame().Hide();
    const EventLoopRun run = RunEventLoop(View(), 1000, [] {});
    m_host->Frame().Show();
    ASSERT_EQ(run.paints, 0);
    ASSERT_GT(run.gameSeconds, 0.5) << "the round ticks on";
    for (int i = 0; i < 8; ++i) {
        // From a standing start at full thrust a ship flies about 5 units in its first second.
        EXPECT_GT(std::sqrt(Length2(Sub(Position(View().GetShip(i).GetMatrix()), placed[i]))), 1.0f) << "ship " << i;
    }
}

TEST_F(RealTimeLoopTest, AStoppedGameLeavesTheLoopQuietAndNewGameTicksAtOnce)
{
    StartRound(View(), 4, 1, kComputerFliesShip0);
    ASSERT_EQ(BoxesShownBy([this] { View().Tick(61.0f); }).size(), 1u) << "the score box";
    ASSERT_EQ(m_host->Frame().running, 0);

    const EventLoopRun stopped = RunEventLoop(View(), 1000, [] {});
    EXPECT_LE(stopped.idleTurns, 10) << "idle turns in a second of a stopped game";
    EXPECT_EQ(stopped.gameSeconds, 0.0);

    const EventLoopRun started = RunEventLoop(View(), 500, ComputerRound(4, 1));
    EXPECT_GT(started.idleTurns, 1) << "the loop turns again";
    EXPECT_GE(started.gameSeconds, 0.98 * started.wallSeconds) << "ticking starts at once";
}

TEST(RealTimeLoopBeforeTheScene, TheLoopStaysQuietBehindTheLoadersBoxAndTicksOnceTheSceneIsLoaded)
{
    // The box comes up while the first paint loads the scene; all of it runs in the loop, as at the start.
    SceneDir scene;
    WriteColourScene(scene);
    scene.Remove("laser.kzm");
    auto* frame = new ViewHostFrame(scene.Path(), wxSize(200, 150));
    // A player reads the loader's box for a second before answering it.
    EventLoopRun behindTheBox;
    EventLoopRun whole;
    {
        const MessageBoxCatcher readForASecond(
            [&](const CaughtBox&) { behindTheBox = RunEventLoop(*frame->view, 1000, [] {}); });
        whole = RunEventLoop(*frame->view, 2000, [frame] { frame->Show(); });
        EXPECT_EQ(readForASecond.Count(), 1) << "the loader's box";
    }
    EXPECT_LE(behindTheBox.idleTurns, 10) << "idle turns in a second behind the box";
    EXPECT_EQ(frame->view->IsSceneLoaded(), 1);
    EXPECT_GT(whole.gameSeconds, 0.5) << "the game ticks once its scene is loaded";
    frame->Destroy();
}

}  // namespace
