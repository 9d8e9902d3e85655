// view_game_pad_test.cpp -- game controllers on SDL's virtual joystick driver: ship 0's controls and the camera
#include "app/sdl_subsystem.h"
#include "tests/gui/pointer.h"
#include "tools/harness/event_loop_run.h"
#include "tests/gui/view_test_host.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>
#include <wx/timer.h>

#include <chrono>
#include <thread>

namespace {

using namespace viewtest;

constexpr float kUntouched = 12345.0f;  // an input the pads must leave alone
constexpr float kStickFull = 380.0f;    // what an arrow key gives

// One control of a pad: a button, or an axis moved to a value and back to its rest.
struct Control {
    int button;
    int axis;
    Sint16 value;
    Sint16 rest;
};

constexpr Control Button(int button) { return {button, -1, 0, 0}; }
constexpr Control Axis(int axis, Sint16 value, Sint16 rest = 0) { return {-1, axis, value, rest}; }

// A device plugged into SDL's virtual joystick driver, unplugged when it goes. Its controls change at the
// next read of the devices. A game controller gets SDL's own mapping, with its axes and buttons numbered as
// SDL_GameControllerAxis and SDL_GameControllerButton.
class VirtualPad {
public:
    VirtualPad(SDL_JoystickType type, int axes, int buttons)
    {
        m_joystick = SDL_JoystickOpen(SDL_JoystickAttachVirtual(type, axes, buttons, 0));
        EXPECT_NE(m_joystick, nullptr) << SDL_GetError();
    }
    static VirtualPad Controller()
    {
        return VirtualPad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void Hold(const Control& c) { Set(c, c.value, 1); }
    void Release(const Control& c) { Set(c, c.rest, 0); }
    void Stick(Sint16 x, Sint16 y)
    {
        SDL_JoystickSetVirtualAxis(m_joystick, 0, x);
        SDL_JoystickSetVirtualAxis(m_joystick, 1, y);
    }

    void Unplug()
    {
        if (m_joystick == nullptr) {
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id) {
                SDL_JoystickDetachVirtual(index);
            }
        }
    }

private:
    void Set(const Control& c, Sint16 value, Uint8 button)
    {
        if (c.axis >= 0) {
            SDL_JoystickSetVirtualAxis(m_joystick, c.axis, value);
        } else {
            SDL_JoystickSetVirtualButton(m_joystick, c.button, button);
        }
    }

    SDL_Joystick* m_joystick = nullptr;
};

const Control kA = Button(SDL_CONTROLLER_BUTTON_A);

// The game controller subsystem for the whole test, so that virtual pads outlive a view.
struct SdlControllers {
    SdlControllers() { EXPECT_TRUE(StartSdlSubsystem(SDL_INIT_GAMECONTROLLER)) << SDL_GetError(); }
    ~SdlControllers() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

class ViewGamePadTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteColourScene(m_scene);
        OpenView();
    }

    // A human game in mouse control, without idle ticks, on a view that has the focus as the keys need it.
    void OpenView()
    {
        m_host = std::make_unique<ViewHost>(m_scene.Path());
        ASSERT_TRUE(m_host->IsShown());
        StartRound(m_host->View(), 4, kFirstOfferedMinutes);
        m_host->Frame().running = 0;
        // Keys and focus reach the window under the pointer on a display without a window manager.
        ASSERT_TRUE(MovePointerTo(View().GetScreenPosition() + View().GetClientSize() / 2));
        View().SetFocus();
        ASSERT_TRUE(WaitUntil([this] { return wxWindow::FindFocus() == &View(); }));
    }

    TuTFormArea& View() { return m_host->View(); }
    Ship& Player() { return View().GetShip(0); }

    // Pitch and yaw hold a value that no control gives, and the steering timeout is off.
    void MarkSteering()
    {
        for (int axis : {0, 1}) {
            Player().SetInput(axis, kUntouched);
            Player().b[axis] = 0.0f;
        }
        Player().steerActive = 0;
    }

    // After a time in which the view did not take the pads, with fire (A) and the gun mode's button held: they
    // act only once let go and pressed anew.
    void ExpectHeldButtonsToActOnlyWhenPressedAnew(VirtualPad& pad, const char* heldThrough)
    {
        const Control rightShoulder = Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        View().PollPads();
        EXPECT_EQ(Player().trigger, 0) << "held through " << heldThrough;
        EXPECT_EQ(Player().GetGunMode(), 1);

        pad.Release(kA);
        pad.Release(rightShoulder);
        View().PollPads();
        pad.Hold(kA);
        pad.Hold(rightShoulder);
        View().PollPads();
        EXPECT_EQ(Player().trigger, 1) << "pressed anew";
        EXPECT_EQ(Player().GetGunMode(), 2);
    }

    SdlControllers m_sdl;
    SceneDir m_scene;
    std::unique_ptr<ViewHost> m_host;
};

struct StickCase {
    const char* what;
    Sint16 x, y;
    float pitch, yaw;  // kUntouched where the stick leaves the axis alone
};

TEST_F(ViewGamePadTest, StickSteersBeyondItsDeadZoneUpToTheArrowKeysAndLetsGoAtRest)
{
    const StickCase cases[] = {
        {"at rest", 0, 0, kUntouched, kUntouched},
        {"inside the dead zone", 8000, -8000, kUntouched, kUntouched},
        {"full left", -32768, 0, kUntouched, kStickFull},
        {"full right", 32767, 0, kUntouched, -kStickFull},
        {"full up", 0, -32768, kStickFull, kUntouched},
        {"full down", 0, 32767, -kStickFull, kUntouched},
        {"up and left, half way from the dead zone", -20480, -20480, kStickFull / 2, kStickFull / 2},
    };
    VirtualPad pad = VirtualPad::Controller();
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.what);
        const float expected[2] = {c.pitch, c.yaw};
        MarkSteering();
        pad.Stick(c.x, c.y);
        View().PollPads();
        for (int axis : {0, 1}) {
            const bool steers = expected[axis] != kUntouched;
            EXPECT_NEAR(Player().u[axis], expected[axis], 0.05f) << "axis " << axis;
            EXPECT_EQ(Player().b[axis], steers ? Player().lb[axis] : 0.0f) << "axis " << axis;
        }
        EXPECT_EQ(Player().steerActive, c.pitch != kUntouched || c.yaw != kUntouched) << "the steering timeout";

        pad.Stick(0, 0);
        View().PollPads();
        for (int axis : {0, 1}) {
            const bool steered = expected[axis] != kUntouched;
            EXPECT_EQ(Player().u[axis], steered ? 0.0f : kUntouched) << "axis " << axis;
            EXPECT_EQ(Player().b[axis], steered ? Player().hb[axis] : 0.0f) << "axis " << axis;
        }
    }
}

// The stick takes the player's sensitivity and pitch direction, as the pointer does.
TEST_F(ViewGamePadTest, StickSteersByThePlayersSensitivityAndPitchDirection)
{
    const struct {
        const char* what;
        SteeringFeel feel;
        float pitch, yaw;  // full up and left
    } cases[] = {
        {"200 %", {2.0f, false}, 2 * kStickFull, 2 * kStickFull},
        {"inverted pitch", {1.0f, true}, -kStickFull, kStickFull},
        {"50 % and inverted", {0.5f, true}, -kStickFull / 2, kStickFull / 2},
    };
    VirtualPad pad = VirtualPad::Controller();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        View().SetSteeringFeel(c.feel);
        MarkSteering();
        pad.Stick(-32768, -32768);
        View().PollPads();
        EXPECT_NEAR(Player().u[0], c.pitch, 0.05f);
        EXPECT_NEAR(Player().u[1], c.yaw, 0.05f);
        pad.Stick(0, 0);
        View().PollPads();
        EXPECT_EQ(Player().u[0], 0.0f) << "at rest it lets go";
    }
}

// Two pads plugged in: the one in use steers, whichever of them it is, and the other at rest holds nothing back.
TEST_F(ViewGamePadTest, APadAtRestLeavesTheSteeringToAnotherInUse)
{
    VirtualPad first = VirtualPad::Controller();
    VirtualPad second = VirtualPad::Controller();
    for (VirtualPad* used : {&first, &second}) {
        SCOPED_TRACE(used == &first ? "the first pad in use" : "the second pad in use");
        MarkSteering();
        used->Stick(-32768, -32768);
        View().PollPads();
        EXPECT_NEAR(Player().u[0], kStickFull, 0.05f);
        EXPECT_NEAR(Player().u[1], kStickFull, 0.05f);
        used->Stick(0, 0);
        View().PollPads();
    }
}

float GunMode(TuTFormArea& view) { return view.GetShip(0).GetGunMode(); }
float Camera(TuTFormArea& view) { return view.GetCameraShip(); }
float Thrust(TuTFormArea& view) { return view.GetShip(0).u[3]; }

struct PressCase {
    const char* what;
    Control control;
    float (*read)(TuTFormArea&);
    float expected;  // after the press, held over several reads
};

TEST_F(ViewGamePadTest, ButtonsActOncePerPressAsTheirKeys)
{
    // In turn from the new game: gun mode 1, camera 0, full speed 100.
    const PressCase cases[] = {
        {"right shoulder: Q", Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), GunMode, 2},
        {"right shoulder again", Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), GunMode, 3},
        {"left shoulder: C", Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), Camera, 1},
        {"left shoulder again", Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), Camera, 2},
        {"back: X", Button(SDL_CONTROLLER_BUTTON_BACK), Camera, 0},
        {"d-pad down: S", Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), Thrust, 50},
        {"d-pad up: W", Button(SDL_CONTROLLER_BUTTON_DPAD_UP), Thrust, 100},
        {"right stick down: S", Axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767), Thrust, 50},
        {"right stick a little up: nothing", Axis(SDL_CONTROLLER_AXIS_RIGHTY, -12000), Thrust, 50},
        {"right stick up: W", Axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768), Thrust, 100},
        {"B: nothing", Button(SDL_CONTROLLER_BUTTON_B), GunMode, 3},
    };
    VirtualPad pad = VirtualPad::Controller();
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        pad.Hold(c.control);
        for (int read = 0; read < 3; ++read) {
            View().PollPads();
        }
        EXPECT_EQ(c.read(View()), c.expected);
        pad.Release(c.control);
        View().PollPads();
    }
}

// A pad button moved to another action acts there, as an arrow key held when it steers, and where it was nothing.
TEST_F(ViewGamePadTest, AReboundButtonActsForItsNewActionAndTheOldButtonNoMore)
{
    KeyBindings bindings;
    bindings.Of(GameAction::NextGunMode).padButton = SDL_CONTROLLER_BUTTON_B;
    bindings.Of(GameAction::PitchUp).padButton = SDL_CONTROLLER_BUTTON_Y;
    View().SetKeyBindings(bindings);
    VirtualPad pad = VirtualPad::Controller();
    const Control rightShoulder = Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    for (const Control& press : {rightShoulder, Button(SDL_CONTROLLER_BUTTON_B)}) {
        pad.Hold(press);
        View().PollPads();
        pad.Release(press);
        View().PollPads();
    }
    EXPECT_EQ(Player().GetGunMode(), 2) << "B once; the right shoulder nothing";

    MarkSteering();
    pad.Hold(Button(SDL_CONTROLLER_BUTTON_Y));
    View().PollPads();
    EXPECT_EQ(Player().u[0], kStickFull);
    pad.Release(Button(SDL_CONTROLLER_BUTTON_Y));
    View().PollPads();
    EXPECT_EQ(Player().u[0], 0.0f) << "let go as an arrow key";
}

struct PilotCase {
    const char* what;
    int playerKind;
    int controlMode;
    int fires;
};

TEST_F(ViewGamePadTest, FireActsAsTheMouseButtonAndTheRestAsTheKeys)
{
    const PilotCase cases[] = {
        {"the player flies a game", 0, 1, 1},
        {"the computer flies ship 0", 1, 1, 0},
        {"control mode 2: before the first game, after a View menu choice or a round's end", 0, 2, 0},
    };
    const Control rightTrigger = Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, -32768);
    const Control rightShoulder = Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    VirtualPad pad = VirtualPad::Controller();
    for (const PilotCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartRound(m_host->View(), 4, kFirstOfferedMinutes, c.playerKind);
        m_host->Frame().running = 0;
        m_host->Frame().controlMode = c.controlMode;
        for (const Control& fire : {kA, rightTrigger}) {
            pad.Hold(fire);
            View().PollPads();
            EXPECT_EQ(Player().trigger, c.fires);
            pad.Release(fire);
            View().PollPads();
            EXPECT_EQ(Player().trigger, 0);
        }
        pad.Stick(0, -32768);
        pad.Hold(rightShoulder);
        View().PollPads();
        EXPECT_EQ(Player().u[0], kStickFull);
        EXPECT_EQ(Player().GetGunMode(), 2);
        pad.Stick(0, 0);
        pad.Release(rightShoulder);
        View().PollPads();
    }
}

TEST_F(ViewGamePadTest, PluggedInAndOutDuringAGameWithoutAStuckControl)
{
    // What the keys and the mouse hold stays, with no pad and with one at rest.
    Player().SetInput(0, kStickFull);
    Player().SetTrigger(1);
    View().PollPads();
    {
        VirtualPad resting = VirtualPad::Controller();
        View().PollPads();
        View().PollPads();
    }
    View().PollPads();
    EXPECT_EQ(Player().u[0], kStickFull);
    EXPECT_EQ(Player().trigger, 1);
    Player().SetTrigger(0);

    for (int plugging : {1, 2}) {
        SCOPED_TRACE(plugging);
        VirtualPad pad = VirtualPad::Controller();
        pad.Stick(-32768, -32768);
        pad.Hold(kA);
        View().PollPads();
        ASSERT_EQ(Player().u[0], kStickFull);
        ASSERT_EQ(Player().u[1], kStickFull);
        ASSERT_EQ(Player().trigger, 1);

        pad.Unplug();
        View().PollPads();
        for (int axis : {0, 1}) {
            EXPECT_EQ(Player().u[axis], 0.0f) << "axis " << axis;
            EXPECT_EQ(Player().b[axis], Player().hb[axis]) << "axis " << axis;
        }
        EXPECT_EQ(Player().trigger, 0);
    }
}

TEST_F(ViewGamePadTest, APadThatIsThereBeforeTheViewIsOpenedWithIt)
{
    m_host.reset();
    VirtualPad pad = VirtualPad::Controller();
    pad.Stick(-32768, 0);
    // No event announces it to the new view.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
    OpenView();
    View().PollPads();
    EXPECT_EQ(Player().u[1], kStickFull);
}

TEST_F(ViewGamePadTest, JoystickWithoutMappingSteersWithItsFirstAxesAndFiresWithItsFirstButton)
{
    VirtualPad joystick(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 2);
    VirtualPad controller = VirtualPad::Controller();
    MarkSteering();
    joystick.Hold(Axis(2, 32767));
    joystick.Hold(Button(1));
    View().PollPads();
    EXPECT_EQ(Player().u[0], kUntouched);
    EXPECT_EQ(Player().u[1], kUntouched);
    EXPECT_EQ(Player().trigger, 0);

    joystick.Stick(-32768, -32768);
    joystick.Hold(Button(0));
    controller.Stick(16000, 0);
    View().PollPads();
    EXPECT_EQ(Player().u[1], kStickFull) << "the pad pushed furthest steers";
    EXPECT_EQ(Player().u[0], kStickFull);
    EXPECT_EQ(Player().trigger, 1);
}

TEST_F(ViewGamePadTest, PadsServeTheViewOnlyWhileItHasTheFocus)
{
    VirtualPad pad = VirtualPad::Controller();
    pad.Stick(-32768, 0);
    pad.Hold(kA);
    View().PollPads();
    ASSERT_EQ(Player().u[1], kStickFull);

    auto* other = new wxTextCtrl(&m_host->Frame(), wxID_ANY);
    other->SetFocus();
    ASSERT_TRUE(WaitUntil([other] { return wxWindow::FindFocus() == other; }));
    View().PollPads();
    EXPECT_EQ(Player().u[1], 0.0f);
    EXPECT_EQ(Player().trigger, 0);

    View().SetFocus();
    ASSERT_TRUE(WaitUntil([this] { return wxWindow::FindFocus() == &View(); }));
    View().PollPads();
    EXPECT_EQ(Player().u[1], kStickFull) << "a stick steers as it stands";
    EXPECT_EQ(Player().trigger, 0) << "the button held through counts once let go";
}

TEST_F(ViewGamePadTest, AButtonHeldThroughADialogActsOnlyOnceLetGo)
{
    const Control rightShoulder = Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    VirtualPad pad = VirtualPad::Controller();
    View().PollPads();
    auto* dialog = new wxTextCtrl(&m_host->Frame(), wxID_ANY);
    dialog->SetFocus();
    ASSERT_TRUE(WaitUntil([dialog] { return wxWindow::FindFocus() == dialog; }));
    pad.Hold(kA);
    pad.Hold(rightShoulder);
    View().PollPads();

    View().SetFocus();
    ASSERT_TRUE(WaitUntil([this] { return wxWindow::FindFocus() == &View(); }));
    ExpectHeldButtonsToActOnlyWhenPressedAnew(pad, "the dialog");
}

TEST_F(ViewGamePadTest, PadsAreNotReadWhilePausedAndWhatIsHeldThroughThePauseActsOnlyOnceLetGo)
{
    const Control leftShoulder = Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    const Control rightShoulder = Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    m_host->Frame().running = 1;
    VirtualPad pad = VirtualPad::Controller();
    View().PollPads();
    View().SetPaused(true);
    ASSERT_TRUE(View().IsPaused());
    pad.Hold(kA);
    pad.Hold(leftShoulder);
    pad.Hold(rightShoulder);
    View().PollPads();
    EXPECT_EQ(View().GetCameraShip(), 0) << "the camera button, which acts as C, is not read while paused";

    // P, or New Game after its dialog: the view kept the focus all along.
    View().SetPaused(false);
    ExpectHeldButtonsToActOnlyWhenPressedAnew(pad, "the pause");
    EXPECT_EQ(View().GetCameraShip(), 0);
}

TEST_F(ViewGamePadTest, AStoppedGameReadsItsPadsOnASlowTimer)
{
    // The round has ended: no idle turns are asked for. The button is pressed from another thread, so that
    // no event of the toolkit's reads the pads by the way.
    VirtualPad pad = VirtualPad::Controller();
    RunEventLoop(View(), 200, [] {});
    int gunModeSeen = 0;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { gunModeSeen = Player().GetGunMode(); });
    std::thread press;
    const EventLoopRun run = RunEventLoop(View(), 1000, [&] {
        look.StartOnce(600);
        press = std::thread([&pad] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            pad.Hold(Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
        });
    });
    press.join();
    EXPECT_EQ(gunModeSeen, 2) << "the right shoulder acted within half a second";
    EXPECT_GE(run.paints, 1) << "and the new gun mode was drawn";
    EXPECT_LE(run.idleTurns, 30) << "idle turns in a second of a stopped game with a pad";
}

TEST_F(ViewGamePadTest, APadFliesAndFiresThroughTheIdleLoop)
{
    m_host->Frame().running = 1;
    VirtualPad pad = VirtualPad::Controller();
    pad.Stick(-32768, 0);
    pad.Hold(kA);
    EXPECT_TRUE(WaitUntil([this] { return Player().trigger == 1 && Player().GetCoordinate(1) > 5.0f; }))
        << "a held stick goes on turning the ship beyond the steering timeout";
    pad.Unplug();
    EXPECT_TRUE(WaitUntil([this] { return Player().u[1] == 0.0f && Player().trigger == 0; }));
    EXPECT_EQ(m_host->Frame().running, 1);
}

}  // namespace
