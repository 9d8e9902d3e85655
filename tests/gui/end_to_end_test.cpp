// end_to_end_test.cpp -- one round played as a player plays it: the menu, the dialog, keys and mouse, the scores
#include "app/tu_t_form.h"
#include "dialogs/new_game_dlg.h"
#include "tests/gui/game_session.h"
#include "tests/gui/keyboard.h"
#include "tests/gui/pointer.h"
#include "tools/harness/message_box_catcher.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int kShips = 8;

wxPoint Centre(const wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    return rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
}

void ClickAt(wxUIActionSimulator& input, const wxPoint& where)
{
    ASSERT_TRUE(MovePointerTo(where));
    input.MouseClick();
    wxYield();
}

// Replaces the number in a spin control by typing, as a player does: click into it, select all, type, Tab.
void TypeNumber(wxUIActionSimulator& input, wxSpinCtrl* spin, int value)
{
    ClickAt(input, Centre(spin));
    TypeOnKeyboard('A', wxMOD_CONTROL);
    TypeTextOnKeyboard(wxString::Format("%d", value));
    TypeOnKeyboard(WXK_TAB);
    EXPECT_TRUE(WaitUntil([spin, value] { return spin->GetValue() == value; }))
        << "shows " << spin->GetValue() << " instead of " << value;
}

// The end-of-round box: one line per ship taking part, with the kills at the moment it shows.
void ExpectScores(const CaughtBox& box, TuTFormArea* view)
{
    const wxArrayString lines = wxSplit(box.message, '\n', '\0');
    ASSERT_EQ(lines.size(), static_cast<size_t>(kShips + 2)) << box.message;  // and an empty last
    EXPECT_EQ(lines[0], "Time is over");
    EXPECT_EQ(lines.back(), "");
    // So every line between is a score line, which the reader takes in its own words.
    const Scores scores = ReadScores(box.message);
    ASSERT_EQ(scores.lines.size(), static_cast<size_t>(kShips)) << box.message;
    for (int i = 0; i < kShips; ++i) {
        EXPECT_EQ(scores.lines[i].ship, i) << lines[i + 1];
        EXPECT_EQ(scores.lines[i].kills, view->GetShip(i).GetKills()) << lines[i + 1];
    }
    EXPECT_TRUE(lines[1].StartsWith("Your Score  ")) << "the player's line comes first";
    EXPECT_EQ(box.caption, "Information");
    EXPECT_TRUE(box.style & wxICON_INFORMATION);
}

TEST(EndToEnd, APlayerStartsARoundFromTheMenuFliesFiresAndGetsTheScores)
{
    TestScene scene;
    CopyBundledSceneWithItsTuning(scene);
    TuTForm* frame = OpenGameWindow();
    TuTFormArea* view = frame->GetView();
    frame->Raise();
    ASSERT_TRUE(WaitUntil([view] { return wxWindow::FindFocus() == view; }));
    wxUIActionSimulator input;

    // File, New Game by the menu's mnemonics; in the dialog: Human, 8 ships, 1 minute, OK.
    RunShownDialog<NewGameDlg> newGame([&input](NewGameDlg* dialog) {
        EXPECT_EQ(dynamic_cast<wxComboBox*>(FindControl(dialog, ID_PLAYER))->GetValue(), "Human");
        ASSERT_TRUE(WaitUntil([dialog] { return dialog->IsShownOnScreen(); }));
        TypeNumber(input, dynamic_cast<wxSpinCtrl*>(FindControl(dialog, ID_SHIP_COUNT)), kShips);
        TypeNumber(input, dynamic_cast<wxSpinCtrl*>(FindControl(dialog, ID_TIME)), 1);
        ClickAt(input, Centre(FindControl(dialog, ID_OK)));
        EXPECT_TRUE(WaitUntil([dialog] { return !dialog->IsModal(); })) << "OK did not end the dialog";
    });
    // N goes to the menu only once the menu is open.
    bool menuOpen = false;
    auto seeMenu = [&menuOpen](wxMenuEvent& event) {
        menuOpen = true;
        event.Skip();
    };
    frame->Bind(wxEVT_MENU_OPEN, seeMenu);
    TypeOnKeyboard('F', wxMOD_ALT);
    const bool opened = WaitUntil([&menuOpen] { return menuOpen; });
    frame->Unbind(wxEVT_MENU_OPEN, seeMenu);
    ASSERT_TRUE(opened) << "Alt-F did not open the File menu";
    TypeOnKeyboard('N');
    ASSERT_TRUE(WaitUntil([&newGame] { return newGame.ShownCount() == 1; })) << "the menu did not open New Game";
    ASSERT_TRUE(WaitUntil([frame] { return frame->GetControlMode() == 1; })) << "no game started";
    ASSERT_EQ(view->GetShipCount(), static_cast<unsigned>(kShips));
    ASSERT_EQ(view->GetTimeLimit(), 1);
    ASSERT_EQ(view->GetPlayerKind(), 0);
    ASSERT_TRUE(WaitUntil([view] { return wxWindow::FindFocus() == view; }));

    Ship& player = view->GetShip(0);
    // Arrow keys turn the ship while they are held.
    const struct {
        int key;
        int axis;
        float input;
    } arrows[] = {{WXK_UP, 0, 380.0f}, {WXK_DOWN, 0, -380.0f}, {WXK_LEFT, 1, 380.0f}, {WXK_RIGHT, 1, -380.0f}};
    for (const auto& arrow : arrows) {
        SCOPED_TRACE(arrow.key);
        const float angle = player.q[arrow.axis];
        HoldOnKeyboard(arrow.key);
        EXPECT_TRUE(WaitUntil([&] { return player.u[arrow.axis] == arrow.input && player.q[arrow.axis] != angle; }));
        LetGoOnKeyboard(arrow.key);
        EXPECT_TRUE(WaitUntil([&] { return player.u[arrow.axis] == 0.0f; }));
    }

    // S halves the thrust, W gives it all back, Q steps the gun mode.
    const float fullThrottle = view->GetFullThrottle();
    TypeOnKeyboard('S');
    EXPECT_TRUE(WaitUntil([&] { return player.u[3] == 0.5f * fullThrottle; }));
    TypeOnKeyboard('W');
    EXPECT_TRUE(WaitUntil([&] { return player.u[3] == fullThrottle; }));
    const int gunMode = player.GetGunMode();
    TypeOnKeyboard('Q');
    EXPECT_TRUE(WaitUntil([&] { return player.GetGunMode() == gunMode + 1; }));

    // The mouse steers by its distance from the centre of the view, which takes the pointer back.
    const wxPoint centre = view->ClientToScreen(wxPoint(view->GetClientSize().x / 2, view->GetClientSize().y / 2));
    ASSERT_TRUE(MovePointerTo(centre));
    const struct {
        wxSize offset;
        int axis;
    } pulls[] = {{wxSize(-view->GetClientSize().x / 10, 0), 1}, {wxSize(0, -view->GetClientSize().y / 10), 0}};
    for (const auto& pull : pulls) {
        SCOPED_TRACE(pull.axis);
        // The input is read at each idle turn before the view's tick, whose steering timeout may end it within
        // that same tick when the machine is slow.
        float strongestInput = 0.0f;
        auto readInput = [&](wxIdleEvent& event) {
            strongestInput = std::max(strongestInput, player.u[pull.axis]);
            event.Skip();
        };
        view->Bind(wxEVT_IDLE, readInput);
        EXPECT_TRUE(MovePointerUntil(centre + pull.offset, [&] { return strongestInput > 500.0f; }))
            << "the pull to the left or up";
        view->Unbind(wxEVT_IDLE, readInput);
        EXPECT_TRUE(WaitUntil([&] { return wxGetMousePosition() == centre; })) << "the pointer stays off centre";
        EXPECT_TRUE(WaitUntil([&] { return player.u[pull.axis] == 0.0f; })) << "steering outlasts the mouse";
    }

    // The left button fires while it is held.
    input.MouseDown();
    EXPECT_TRUE(WaitUntil([&] {
        for (int g = 0; g < kLasersPerShip; ++g) {
            if (player.GetLaser(g)->GetLife() > 0.0f) {
                return true;
            }
        }
        return false;
    })) << "no laser left the guns";
    input.MouseUp();
    EXPECT_TRUE(WaitUntil([&] { return player.trigger == 0; }));

    // Some seconds of battle, then the minute passes.
    RunLoopFor(std::chrono::milliseconds(2000));
    const MessageBoxCatcher boxes([view](const CaughtBox& box) { ExpectScores(box, view); });
    view->Tick(61.0f);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_FALSE(view->Tick(61.0f)) << "the round is over";
    EXPECT_EQ(frame->IsRunning(), 0);
    EXPECT_EQ(frame->GetControlMode(), 2);
    EXPECT_TRUE(ShowsCursor(view, wxCURSOR_ARROW));
    CloseMainWindow(frame);
}

}  // namespace
