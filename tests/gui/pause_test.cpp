// pause_test.cpp -- the pause in the real event loop: a paused round stands still and the loop rests; only the
// camera keys act; P resumes at once; New Game ends a pause; minimising the main window pauses
#include "app/tu_t_form.h"
#include "tests/gui/keyboard.h"
#include "tools/harness/event_loop_run.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/view_test_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace viewtest;

// Hands the event straight to the view, so the handler sees the given position while the real
// pointer stays where it is.
void SendMouse(TuTFormArea& view, wxEventType type, int x, int y)
{
    wxMouseEvent mouse(type);
    mouse.SetPosition(wxPoint(x, y));
    mouse.SetEventObject(&view);
    view.HandleWindowEvent(mouse);
}

// Copies the matrices, so the result stays as a snapshot while the ships fly on.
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
            // Compared exactly, without a tolerance: a ship in a paused round must not change even
            // by a rounding step.
            if (a[i][k] != b[i][k]) {
                return false;
            }
        }
    }
    return a.size() == b.size();
}

// Runs the view in a host window of its own, without the main window; the minimising test at the
// end uses the real one.
class PauseTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_host = std::make_unique<ViewHost>(VEXA_SCENE_DIR, wxSize(320, 240));
        ASSERT_TRUE(m_host->IsShown());
    }

    TuTFormArea& View() { return m_host->View(); }

    std::unique_ptr<ViewHost> m_host;
};

TEST_F(PauseTest, APausedRoundStandsStillTheLoopRestsAndPResumesAtOnce)
{
    StartRound(View(), 4, kFirstOfferedMinutes, kComputerFliesShip0);
    RunEventLoop(View(), 300, [] {});  // the computer pilots are under way
    PressKeyToHandler(View(), 'P');
    ASSERT_TRUE(View().IsPaused());
    ASSERT_TRUE(View().DrawFrame(0.0f));  // puts the last tick's motion into the matrices
    // Taken after that zero-length frame. Otherwise the repaint caused by the resize below would
    // bring the last tick's motion in and look like movement during the pause.
    const std::vector<Matrix4f> before = ShipMatrices(View());
    // An explosion and a spark half way through.
    Ship& exploding = View().GetShip(1);
    exploding.DMd.alive = exploding.DMd.hullVisible = 0;
    exploding.DMd.exploding = 1;
    // Well inside the 1.6 an explosion lasts, so a tick that slipped through would raise the age
    // and not reset it.
    exploding.GetExplosionAge() = 0.5f;
    HitSpark& spark = *View().GetShip(2).GetSparks()[0];
    spark.SetActive(1);
    spark.GetAge() = 0.5f;

    // The resize forces a repaint in the middle of the pause, so drawing is shown to go on without
    // moving the round forward.
    const EventLoopRun paused = RunEventLoop(View(), 1000, [this] { m_host->Frame().SetClientSize(300, 220); });
    EXPECT_EQ(paused.gameSeconds, 0.0) << "the round clock stood still";
    // A loop that kept asking for idle time would turn far more often in a second; the allowance
    // covers the start and the resize.
    EXPECT_LE(paused.idleTurns, 10) << "idle turns in a second of a paused game";
    EXPECT_GE(paused.paints, 1) << "a resized view still repaints";
    EXPECT_TRUE(SameMatrices(ShipMatrices(View()), before)) << "the ships stood still";
    EXPECT_EQ(exploding.GetExplosionAge(), 0.5f) << "the explosion stood still";
    EXPECT_EQ(spark.GetAge(), 0.5f) << "the spark stood still";

    const EventLoopRun resumed = RunEventLoop(View(), 500, [this] { PressKeyToHandler(View(), 'P'); });
    EXPECT_FALSE(View().IsPaused());
    EXPECT_GT(resumed.idleTurns, 10) << "the loop turns again";
    // Two bounds around the wall clock: for a run of 0.5 s the round must gain between 0.49 and
    // 0.501 s. Counting the paused second as well would give about 1.5.
    EXPECT_GE(resumed.gameSeconds, 0.98 * resumed.wallSeconds) << "ticking starts at once";
    EXPECT_LE(resumed.gameSeconds, resumed.wallSeconds + 1e-3) << "the paused second never counts";
}

TEST_F(PauseTest, WhilePausedOnlyTheCameraKeysActAndLettingGoStillLetsGo)
{
    StartRound(View(), 4, kFirstOfferedMinutes, kHumanFliesShip0);
    Ship& player = View().GetShip(0);
    SendKeyToHandler(View(), wxEVT_KEY_DOWN, WXK_LEFT);  // held across the pause
    ASSERT_NE(player.u[1], 0.0f);
    PressKeyToHandler(View(), WXK_PAUSE);
    ASSERT_TRUE(View().IsPaused());

    // Kept for comparison because the thrust need not be zero at this point, unlike u[0], which no
    // key has touched.
    const float thrust = player.u[3];
    PressKeyToHandler(View(), WXK_UP);
    PressKeyToHandler(View(), 'S');
    PressKeyToHandler(View(), 'Q');
    SendMouse(View(), wxEVT_LEFT_DOWN, 160, 120);
    SendMouse(View(), wxEVT_MOTION, 10, 10);
    EXPECT_EQ(player.u[0], 0.0f);
    EXPECT_EQ(player.u[3], thrust);
    EXPECT_EQ(player.GetGunMode(), 1);
    EXPECT_EQ(player.trigger, 0);
    // The release must get through although presses do not; otherwise the ship would go on turning
    // after the pause with no key held.
    SendKeyToHandler(View(), wxEVT_KEY_UP, WXK_LEFT);
    EXPECT_EQ(player.u[1], 0.0f) << "a key let go while paused does not stay held";

    PressKeyToHandler(View(), 'C');
    EXPECT_EQ(View().GetCameraShip(), 1);
    PressKeyToHandler(View(), 'X');
    EXPECT_EQ(View().GetCameraShip(), 0);

    // The key's auto-repeat sends more presses before the release: one toggle per press.
    SendKeyToHandler(View(), wxEVT_KEY_DOWN, 'P');
    SendKeyToHandler(View(), wxEVT_KEY_DOWN, 'P');
    SendKeyToHandler(View(), wxEVT_KEY_UP, 'P');
    // The round was paused before these presses. Had the repeated press toggled too, the round
    // would be paused again.
    EXPECT_FALSE(View().IsPaused());
}

TEST_F(PauseTest, OnlyARunningRoundPausesAndNewGameEndsThePause)
{
    PressKeyToHandler(View(), 'P');
    EXPECT_FALSE(View().IsPaused()) << "the start-up game is no round";
    StartRound(View(), 4, kFirstOfferedMinutes, kComputerFliesShip0);
    PressKeyToHandler(View(), 'P');
    ASSERT_TRUE(View().IsPaused());
    // No P in between: starting a round must clear the pause left by the last one, or the new
    // round would begin standing still.
    StartRound(View(), 4, kFirstOfferedMinutes, kComputerFliesShip0);
    EXPECT_FALSE(View().IsPaused());

    // Set by hand to stand for a finished round, after the pause has ended, so that IsPaused() can
    // turn true only through the key.
    m_host->Frame().running = 0;
    PressKeyToHandler(View(), 'P');
    EXPECT_FALSE(View().IsPaused()) << "a round that is over has nothing to pause";
}

TEST_F(PauseTest, TheCameraAndTheGunModeShowAtOnceWhileNoTickRuns)
{
    StartRound(View(), 4, kFirstOfferedMinutes, kHumanFliesShip0);
    PressKeyToHandler(View(), 'P');
    RunEventLoop(View(), 200, [] {});  // what the pause itself repaints
    // Paints are counted per run, so the earlier run keeps the pause's own repaint out of this
    // number.
    const EventLoopRun camera = RunEventLoop(View(), 300, [this] { PressKeyToHandler(View(), 'C'); });
    EXPECT_GE(camera.paints, 1) << "C while paused";
    const EventLoopRun back = RunEventLoop(View(), 300, [this] { PressKeyToHandler(View(), 'X'); });
    EXPECT_GE(back.paints, 1) << "X while paused";

    // Ends the pause first, so the next check covers the other state without ticks, a round that
    // is over. There Q is allowed to act, and the gun mode goes from 1 to 2.
    PressKeyToHandler(View(), 'P');
    m_host->Frame().running = 0;  // between rounds
    RunEventLoop(View(), 200, [] {});
    const EventLoopRun guns = RunEventLoop(View(), 300, [this] { PressKeyToHandler(View(), 'Q'); });
    EXPECT_EQ(View().GetShip(0).GetGunMode(), 2);
    EXPECT_GE(guns.paints, 1) << "Q between rounds";
}

TEST_F(PauseTest, ResumingPutsThePointerBackAtTheCentre)
{
    // Steering reads the pointer's offset from the centre; the free pointer wandered off while paused.
    StartRound(View(), 4, kFirstOfferedMinutes, kHumanFliesShip0);
    PressKeyToHandler(View(), 'P');
    View().WarpPointer(5, 5);
    // The pointer moves through the window system and arrives later. Resuming before it is at (5,
    // 5) would not show that it was brought back.
    ASSERT_TRUE(WaitUntil([this] { return View().ScreenToClient(wxGetMousePosition()) == wxPoint(5, 5); }));
    PressKeyToHandler(View(), 'P');
    const wxPoint centre(View().GetClientSize().x / 2, View().GetClientSize().y / 2);
    EXPECT_TRUE(WaitUntil([&] { return View().ScreenToClient(wxGetMousePosition()) == centre; }))
        << "at " << View().ScreenToClient(wxGetMousePosition()).x << ", "
        << View().ScreenToClient(wxGetMousePosition()).y;
}

TEST_F(PauseTest, PointerSteersFromTheCentreInTheToolkitsLogicalPixels)
{
    // The suite runs this case once more on a desktop scaled by GDK_SCALE=2: the pointer's events are logical
    // pixels there too, while OpenGL draws twice as many each way.
    StartRound(View(), 4, kFirstOfferedMinutes, kHumanFliesShip0);
    Ship& player = View().GetShip(0);
    const wxSize size = View().GetClientSize();
    SendMouse(View(), wxEVT_MOTION, size.x / 2, size.y / 2);
    EXPECT_EQ(player.steerActive, 0) << "the centre steers nowhere";
    EXPECT_EQ(player.u[1], 0.0f);
    // Sixteen pixels left of the centre. In a view 320 wide the turn is 16 * 10000 / 320 = 500;
    // dividing by the doubled OpenGL width would give half of that.
    SendMouse(View(), wxEVT_MOTION, size.x / 2 - 16, size.y / 2);
    EXPECT_FLOAT_EQ(player.u[1], 16 * 10000.0f / size.x) << "a turn by the offset in logical pixels";
}

TEST_F(PauseTest, AToggleKeyLetGoInAnotherWindowActsAtItsNextPress)
{
    // H is held as a box comes up; its key-up goes to the box.
    StartRound(View(), 4, kFirstOfferedMinutes, kComputerFliesShip0);
    SendKeyToHandler(View(), wxEVT_KEY_DOWN, 'H');
    ASSERT_FALSE(View().IsHudShown());
    // Losing the focus stands in for the missing key-up: the view has to forget which keys are
    // held.
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    lost.SetEventObject(&View());
    View().HandleWindowEvent(lost);
    // Were H still taken as held, this press would pass for auto-repeat and the display would stay
    // hidden.
    PressKeyToHandler(View(), 'H');
    EXPECT_TRUE(View().IsHudShown());
    SendKeyToHandler(View(), wxEVT_KEY_DOWN, 'P');
    View().HandleWindowEvent(lost);
    PressKeyToHandler(View(), 'P');
    EXPECT_FALSE(View().IsPaused());
}

// The window manager's word that the window was minimised or restored, as the toolkit passes it on.
void Iconize(TuTForm& frame, bool iconized)
{
    // Built by hand, so the test does not depend on a window manager that really minimises
    // windows.
    wxIconizeEvent event(frame.GetId(), iconized);
    event.SetEventObject(&frame);
    frame.HandleWindowEvent(event);
}

TEST(MinimisePause, MinimisingPausesTheRoundAndRestoringLeavesItPaused)
{
    TestScene scene;
    TuTForm* frame = OpenMainWindow();
    TuTFormArea& view = *frame->GetView();
    StartRound(view, 4, kFirstOfferedMinutes);
    // A precondition: the pause acts on a running round only, so without one the checks below
    // would say nothing.
    ASSERT_EQ(frame->IsRunning(), 1);

    // The window is minimised as the run starts, so the round must gain nothing over the whole
    // second.
    const EventLoopRun minimised = RunEventLoop(view, 1000, [frame] { Iconize(*frame, true); });
    EXPECT_TRUE(view.IsPaused());
    EXPECT_EQ(minimised.gameSeconds, 0.0) << "the round clock stood still";
    EXPECT_LE(minimised.idleTurns, 10) << "idle turns in a second of a minimised game";

    Iconize(*frame, false);
    EXPECT_TRUE(view.IsPaused()) << "until P";
    // There is no fixture here, so the test closes its window itself, while the scene still
    // exists.
    CloseMainWindow(frame);
}

}  // namespace
