// pause_test.cpp -- the pause in the real event loop: a paused round stands still and the loop rests; only the
// camera keys act; P resumes at once; New Game ends a pause; minimising the main window pauses
#include "app/tu_t_form.h"
#include "tools/harness/event_loop_run.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/view_test_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace viewtest;

void SendKey(TuTFormArea& view, wxEventType type, int keyCode)
{
    wxKeyEvent key(type);
    key.m_keyCode = keyCode;
    key.SetEventObject(&view);
    view.HandleWindowEvent(key);
}

// A press and a release, as the toolkit delivers them to the focused view.
void PressKey(TuTFormArea& view, int keyCode)
{
    SendKey(view, wxEVT_KEY_DOWN, keyCode);
    SendKey(view, wxEVT_KEY_UP, keyCode);
}

void SendMouse(TuTFormArea& view, wxEventType type, int x, int y)
{
    wxMouseEvent mouse(type);
    mouse.SetPosition(wxPoint(x, y));
    mouse.SetEventObject(&view);
    view.HandleWindowEvent(mouse);
}

std::vector<Matrix4f> ShipMatrices(TuTFormArea& view)
{
    std::vector<Matrix4f> matrices;
    for (unsigned i = 0; i < view.GetShipCount(); ++i) {
        matrices.push_back(view.GetShip(i).GetMatrix());
    }
    return matrices;
}

bool SameMatrices(const std::vector<Matrix4f>& a, const std::vector<Matrix4f>& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        for (int k = 0; k < 16; ++k) {
            if (a[i][k] != b[i][k]) {
                return false;
            }
        }
    }
    return a.size() == b.size();
}

class PauseTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_host = std::make_unique<ViewHost>(VEXA_SCENE_DIR, wxSize(320, 240));
        ASSERT_TRUE(m_host->IsShown());
    }

    TuTFormArea& View() { return m_host->View(); }

    void StartRound(int playerKind)
    {
        NewGameSettings settings;
        settings.playerKind = playerKind;
        View().StartNewGame(settings, GameParameters());
    }

    std::unique_ptr<ViewHost> m_host;
};

TEST_F(PauseTest, APausedRoundStandsStillTheLoopRestsAndPResumesAtOnce)
{
    StartRound(1);
    RunEventLoop(View(), 300, [] {});  // the computer pilots are under way
    PressKey(View(), 'P');
    ASSERT_TRUE(View().IsPaused());
    ASSERT_TRUE(View().DrawFrame(0.0f));  // puts the last tick's motion into the matrices
    const std::vector<Matrix4f> before = ShipMatrices(View());

    const EventLoopRun paused = RunEventLoop(View(), 1000, [this] { m_host->Frame().SetClientSize(300, 220); });
    EXPECT_EQ(paused.gameSeconds, 0.0) << "the round clock stood still";
    EXPECT_LE(paused.idleTurns, 10) << "idle turns in a second of a paused game";
    EXPECT_GE(paused.paints, 1) << "a resized view still repaints";
    EXPECT_TRUE(SameMatrices(ShipMatrices(View()), before)) << "the ships stood still";

    const EventLoopRun resumed = RunEventLoop(View(), 500, [this] { PressKey(View(), 'P'); });
    EXPECT_FALSE(View().IsPaused());
    EXPECT_GT(resumed.idleTurns, 10) << "the loop turns again";
    EXPECT_GE(resumed.gameSeconds, 0.98 * resumed.wallSeconds) << "ticking starts at once";
    EXPECT_LE(resumed.gameSeconds, resumed.wallSeconds + 1e-3) << "the paused second never counts";
}

TEST_F(PauseTest, WhilePausedOnlyTheCameraKeysActAndLettingGoStillLetsGo)
{
    StartRound(0);
    Ship& player = View().GetShip(0);
    SendKey(View(), wxEVT_KEY_DOWN, WXK_LEFT);  // held across the pause
    ASSERT_NE(player.u[1], 0.0f);
    PressKey(View(), WXK_PAUSE);
    ASSERT_TRUE(View().IsPaused());

    const float thrust = player.u[3];
    PressKey(View(), WXK_UP);
    PressKey(View(), 'S');
    PressKey(View(), 'Q');
    SendMouse(View(), wxEVT_LEFT_DOWN, 160, 120);
    SendMouse(View(), wxEVT_MOTION, 10, 10);
    EXPECT_EQ(player.u[0], 0.0f);
    EXPECT_EQ(player.u[3], thrust);
    EXPECT_EQ(player.GetGunMode(), 1);
    EXPECT_EQ(player.trigger, 0);
    SendKey(View(), wxEVT_KEY_UP, WXK_LEFT);
    EXPECT_EQ(player.u[1], 0.0f) << "a key let go while paused does not stay held";

    PressKey(View(), 'C');
    EXPECT_EQ(View().GetCameraShip(), 1);
    PressKey(View(), 'X');
    EXPECT_EQ(View().GetCameraShip(), 0);

    // The key's auto-repeat sends more presses before the release: one toggle per press.
    SendKey(View(), wxEVT_KEY_DOWN, 'P');
    SendKey(View(), wxEVT_KEY_DOWN, 'P');
    SendKey(View(), wxEVT_KEY_UP, 'P');
    EXPECT_FALSE(View().IsPaused());
}

TEST_F(PauseTest, OnlyARunningRoundPausesAndNewGameEndsThePause)
{
    StartRound(1);
    PressKey(View(), 'P');
    ASSERT_TRUE(View().IsPaused());
    StartRound(1);
    EXPECT_FALSE(View().IsPaused());

    m_host->Frame().running = 0;
    PressKey(View(), 'P');
    EXPECT_FALSE(View().IsPaused()) << "a round that is over has nothing to pause";
}

// The window manager's word that the window was minimised or restored, as the toolkit passes it on.
void Iconize(TuTForm& frame, bool iconized)
{
    wxIconizeEvent event(frame.GetId(), iconized);
    event.SetEventObject(&frame);
    frame.HandleWindowEvent(event);
}

TEST(MinimisePause, MinimisingPausesTheRoundAndRestoringLeavesItPaused)
{
    TestScene scene;
    TuTForm* frame = OpenMainWindow();
    TuTFormArea& view = *frame->GetView();
    ASSERT_EQ(frame->IsRunning(), 1) << "the start-up game runs";

    const EventLoopRun minimised = RunEventLoop(view, 1000, [frame] { Iconize(*frame, true); });
    EXPECT_TRUE(view.IsPaused());
    EXPECT_EQ(minimised.gameSeconds, 0.0) << "the round clock stood still";
    EXPECT_LE(minimised.idleTurns, 10) << "idle turns in a second of a minimised game";

    Iconize(*frame, false);
    EXPECT_TRUE(view.IsPaused()) << "until P";
    CloseMainWindow(frame);
}

}  // namespace
