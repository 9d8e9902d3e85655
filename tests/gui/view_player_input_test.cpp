// view_player_input_test.cpp -- real key and mouse events on the focused view: ship 0's controls and the camera
#include "tests/gui/keyboard.h"
#include "tests/gui/pointer.h"
#include "tests/gui/view_test_host.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cmath>
#include <string>

namespace {

using namespace viewtest;

constexpr int kWidth = 200;
constexpr int kHeight = 150;

class ViewPlayerInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteColourScene(m_scene);
        m_host = std::make_unique<ViewHost>(m_scene.Path(), wxSize(kWidth, kHeight));
        ASSERT_TRUE(m_host->IsShown());
        m_params.ship_lb[0] = -2.5f;
        m_params.ship_lb[1] = -3.5f;
        m_params.ship_lb[3] = -5.5f;
        m_params.ship_hb[0] = -50.0f;
        m_params.ship_hb[1] = -60.0f;
        m_params.ship_limit_u[3] = 150.0f;
        StartRoundWithoutTicks(4, kHumanFliesShip0);
        // Keys reach the window under the pointer on a display without a window manager.
        ASSERT_TRUE(MovePointerTo(Centre()));
        View().SetFocus();
        ASSERT_TRUE(WaitUntil([this] { return wxWindow::FindFocus() == &View(); }));
    }

    TuTFormArea& View() { return m_host->View(); }
    Ship& Player() { return View().GetShip(0); }

    // A game without idle ticks, so that nothing but the events changes the inputs.
    void StartRoundWithoutTicks(int ships, int playerKind)
    {
        StartRound(View(), ships, kFirstOfferedMinutes, playerKind, m_params);
        m_host->Frame().running = 0;
    }

    wxPoint Centre() { return View().ClientToScreen(wxPoint(kWidth / 2, kHeight / 2)); }

    // Events are handled in order: once the camera has moved, every event sent before has been handled.
    void Flush()
    {
        const int camera = View().GetCameraShip();
        TypeOnKeyboard('C');
        ASSERT_TRUE(WaitUntil([&] { return View().GetCameraShip() != camera; }));
        TypeOnKeyboard('X');
        ASSERT_TRUE(WaitUntil([&] { return View().GetCameraShip() == 0; }));
    }

    SceneDir m_scene;
    std::unique_ptr<ViewHost> m_host;
    GameParameters m_params;
    wxUIActionSimulator m_input;
};

struct KeyCase {
    const char* what;
    int key;
    bool release;
    int axis;
    float input;    // expected afterwards; kUntouched for a key that leaves the axis alone
    float damping;
};

constexpr float kUntouched = 12345.0f;
constexpr float kUntouchedDamping = -1.0f;

TEST_F(ViewPlayerInputTest, KeysSetShipZerosInputsAndDamping)
{
    const KeyCase cases[] = {
        {"up", WXK_UP, false, 0, 380.0f, -2.5f},
        {"up released", WXK_UP, true, 0, 0.0f, -50.0f},
        {"down", WXK_DOWN, false, 0, -380.0f, -2.5f},
        {"down released", WXK_DOWN, true, 0, 0.0f, -50.0f},
        {"left", WXK_LEFT, false, 1, 380.0f, -3.5f},
        {"left released", WXK_LEFT, true, 1, 0.0f, -60.0f},
        {"right", WXK_RIGHT, false, 1, -380.0f, -3.5f},
        {"right released", WXK_RIGHT, true, 1, 0.0f, -60.0f},
        {"W", 'W', false, 3, 150.0f, -5.5f},
        {"S", 'S', false, 3, 75.0f, -5.5f},
        {"S released", 'S', true, 3, kUntouched, kUntouchedDamping},
        {"another key", 'A', false, 1, kUntouched, kUntouchedDamping},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.release) {
            HoldOnKeyboard(c.key);  // the display sends no release of a key that is not down
            Flush();
        }
        Player().SetInput(c.axis, kUntouched);
        Player().b[c.axis] = kUntouchedDamping;
        if (c.release) {
            LetGoOnKeyboard(c.key);
        } else {
            HoldOnKeyboard(c.key);
        }
        Flush();
        EXPECT_EQ(Player().u[c.axis], c.input);
        EXPECT_EQ(Player().b[c.axis], c.damping);
        if (!c.release) {
            LetGoOnKeyboard(c.key);
            Flush();
        }
    }
}

TEST_F(ViewPlayerInputTest, QStepsThroughTheGunModes)
{
    for (int expected : {2, 3, 1}) {
        TypeOnKeyboard('Q');
        EXPECT_TRUE(WaitUntil([&] { return Player().GetGunMode() == expected; })) << expected;
    }
}

TEST_F(ViewPlayerInputTest, CameraKeysWrapAtTheLastShipTakingPart)
{
    for (int expected : {1, 2, 3, 0, 1, 2}) {
        TypeOnKeyboard('C');
        ASSERT_TRUE(WaitUntil([&] { return View().GetCameraShip() == expected; })) << expected;
    }
    TypeOnKeyboard('X');
    ASSERT_TRUE(WaitUntil([&] { return View().GetCameraShip() == 0; }));

    StartRoundWithoutTicks(1, kHumanFliesShip0);
    TypeOnKeyboard('C');
    TypeOnKeyboard('Q');
    ASSERT_TRUE(WaitUntil([&] { return Player().GetGunMode() == 2; }));
    EXPECT_EQ(View().GetCameraShip(), 0) << "a single ship keeps the camera";
}

TEST_F(ViewPlayerInputTest, KeysGoOnToTheWindowsAccelerators)
{
    int aboutShown = 0;
    auto* menu = new wxMenu;
    menu->Append(wxID_ABOUT, "&About...\tF1");
    auto* bar = new wxMenuBar;
    bar->Append(menu, "&About");
    m_host->Frame().SetMenuBar(bar);
    m_host->Frame().Bind(wxEVT_MENU, [&aboutShown](wxCommandEvent&) { ++aboutShown; }, wxID_ABOUT);
    View().SetFocus();
    ASSERT_TRUE(WaitUntil([this] { return wxWindow::FindFocus() == &View(); }));

    TypeOnKeyboard(WXK_F1);
    EXPECT_TRUE(WaitUntil([&] { return aboutShown == 1; }));
}

// The toolkit turns a letter key into a character only when the key's press was passed on: M, which the view
// acts on, goes on like every other key.
TEST_F(ViewPlayerInputTest, MMutesAndGoesOnAsACharacter)
{
    int mCharacters = 0;
    View().Bind(wxEVT_CHAR, [&mCharacters](wxKeyEvent& event) {
        mCharacters += event.GetUnicodeKey() == 'm' || event.GetUnicodeKey() == 'M';
        event.Skip();
    });
    TypeOnKeyboard('M');
    EXPECT_TRUE(WaitUntil([&] { return mCharacters == 1; }));
    EXPECT_TRUE(View().IsMuted()) << "the view took M first";
    TypeOnKeyboard('M');
    EXPECT_TRUE(WaitUntil([&] { return mCharacters == 2; }));
    EXPECT_FALSE(View().IsMuted());
}

TEST_F(ViewPlayerInputTest, PointerOffsetSteersAndReturnsToTheCentre)
{
    ASSERT_TRUE(MovePointerUntil(Centre() + wxPoint(20, -10), [&] { return Player().u[1] != 0.0f; }));
    EXPECT_FLOAT_EQ(Player().u[1], -20 * 10000.0f / kWidth) << "right of the centre turns right";
    EXPECT_FLOAT_EQ(Player().u[0], 10 * 10000.0f / kHeight) << "above the centre raises the nose";
    EXPECT_EQ(Player().b[1], -3.5f);
    EXPECT_EQ(Player().steerActive, 1);
    EXPECT_TRUE(WaitUntil([&] { return wxGetMousePosition() == Centre(); })) << "the pointer is put back";

    m_input.MouseDown();
    EXPECT_TRUE(WaitUntil([&] { return Player().trigger == 1; }));
    m_input.MouseUp();
    EXPECT_TRUE(WaitUntil([&] { return Player().trigger == 0; }));
}

// The same pointer move steers by the player's sensitivity, with the pitch turned round when inverted, and the
// ship turns in proportion: at 200 % twice as far in the same ticks. The arrow keys keep the rules' input.
TEST_F(ViewPlayerInputTest, PointerSteersByThePlayersSensitivityAndPitchDirection)
{
    constexpr float kYawInput = -4 * 10000.0f / kWidth;   // four pixels right of the centre
    constexpr float kPitchInput = 3 * 10000.0f / kHeight;  // three above it
    const struct {
        const char* what;
        SteeringFeel feel;
        float yaw;    // factor on the rules' input
        float pitch;
    } cases[] = {
        {"100 %", {1.0f, false}, 1.0f, 1.0f},
        {"200 %", {2.0f, false}, 2.0f, 2.0f},
        {"25 %", {0.25f, false}, 0.25f, 0.25f},
        {"inverted pitch", {1.0f, true}, 1.0f, -1.0f},
        {"400 % and inverted", {4.0f, true}, 4.0f, -4.0f},
    };
    float turnAt100 = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        View().SetSteeringFeel(c.feel);
        Player().SetInput(0, 0.0f);
        Player().SetInput(1, 0.0f);
        ASSERT_TRUE(MovePointerUntil(Centre() + wxPoint(4, -3), [&] { return Player().u[1] != 0.0f; }));
        EXPECT_FLOAT_EQ(Player().u[1], c.yaw * kYawInput);
        EXPECT_FLOAT_EQ(Player().u[0], c.pitch * kPitchInput);
        ASSERT_TRUE(WaitUntil([&] { return wxGetMousePosition() == Centre(); })) << "the pointer is put back";

        // Two ticks from rest, by hand, so that no idle turn comes between them.
        Ship& player = Player();
        player.q[1] = 0.0f;
        player.dq[1] = 0.0f;
        m_host->Frame().running = 1;
        View().Tick(0.01f);
        View().Tick(0.01f);
        m_host->Frame().running = 0;
        if (c.feel.sensitivity == 1.0f && !c.feel.invertPitch) {
            turnAt100 = player.q[1];
            EXPECT_NE(turnAt100, 0.0f);
        } else if (std::abs(c.yaw * kYawInput) <= player.limit_u[1]) {
            EXPECT_FLOAT_EQ(player.q[1], c.yaw * turnAt100) << "turned in proportion";
        }

        HoldOnKeyboard(WXK_UP);
        Flush();
        EXPECT_EQ(Player().u[0], 380.0f) << "the arrow keys keep the rules' input";
        LetGoOnKeyboard(WXK_UP);
        Flush();
    }
}

TEST_F(ViewPlayerInputTest, MouseIsIgnoredOutsideMouseControlAndWhileTheComputerFlies)
{
    for (const char* when : {"control mode 2", "computer flies ship 0"}) {
        SCOPED_TRACE(when);
        if (std::string(when) == "control mode 2") {
            m_host->Frame().controlMode = 2;
        } else {
            StartRoundWithoutTicks(4, kComputerFliesShip0);
        }
        ASSERT_TRUE(MovePointerTo(Centre()));
        Player().SetInput(0, 0.0f);
        Player().SetInput(1, 0.0f);
        ASSERT_TRUE(MovePointerTo(Centre() + wxPoint(30, 30)));
        m_input.MouseDown();
        Flush();
        EXPECT_EQ(Player().u[0], 0.0f);
        EXPECT_EQ(Player().u[1], 0.0f);
        EXPECT_EQ(Player().trigger, 0);
        m_input.MouseUp();
        Flush();
    }
}

}  // namespace
