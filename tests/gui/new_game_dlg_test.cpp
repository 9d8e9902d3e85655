// new_game_dlg_test.cpp -- the New Game dialog: what it shows, what OK writes, what Cancel and close keep
#include <gtest/gtest.h>

#include <functional>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>

#include "dialogs/new_game_dlg.h"
#include "gui_test_support.h"
#include "tests/gui/keyboard.h"
#include "tests/gui/wait_until.h"

namespace {

// Settings no dialog would write, so any write shows.
const NewGameSettings kUntouched{7, 9, 33, 99};

// Fills the controls and presses nothing, so the caller decides how the dialog ends. The player
// goes in as text, as if typed.
void Choose(wxWindow* dialog, const wxString& player, int ships, int minutes)
{
    FindControlAs<wxComboBox>(dialog, ID_PLAYER)->SetValue(player);
    FindControlAs<wxSpinCtrl>(dialog, ID_SHIP_COUNT)->SetValue(ships);
    FindControlAs<wxSpinCtrl>(dialog, ID_TIME)->SetValue(minutes);
}

void ExpectSettings(const NewGameSettings& actual, const NewGameSettings& expected)
{
    EXPECT_EQ(actual.gameMode, expected.gameMode);
    EXPECT_EQ(actual.playerKind, expected.playerKind);
    EXPECT_EQ(actual.shipCount, expected.shipCount);
    EXPECT_EQ(actual.timeMinutes, expected.timeMinutes);
}

// Must run before the steps change a control, since it reads what the dialog shows at that moment.
void ExpectInitialValues(wxWindow* dialog)
{
    EXPECT_EQ(FindControlAs<wxComboBox>(dialog, ID_PLAYER)->GetValue(), "Human");
    EXPECT_EQ(FindControlAs<wxSpinCtrl>(dialog, ID_SHIP_COUNT)->GetValue(), 4);
    EXPECT_EQ(FindControlAs<wxSpinCtrl>(dialog, ID_TIME)->GetValue(), 15);
}

class NewGameDlgTest : public testing::Test {
protected:
    // Opens a dialog on m_settings as the New Game command does and runs `steps` inside it.
    int Open(const std::function<void(NewGameDlg*)>& steps)
    {
        // The dialog gets a pointer to m_settings, so what it writes can be checked after it has
        // closed.
        auto* dialog = new NewGameDlg(nullptr, wxID_ANY, "New Game", &m_settings, wxDefaultPosition,
                                      wxDefaultSize, kNewGameDlgStyle);
        // The steps run while the dialog is modal and have to end it themselves, by a button, a
        // key or Close(). The result is 1 when it was confirmed and 0 otherwise.
        const int result = RunModal(dialog, [dialog, steps] { steps(dialog); });
        // Windows are freed through Destroy(), not delete, so that events still on their way do
        // not meet a deleted object.
        dialog->Destroy();
        return result;
    }

    // The fixture is new for each test, but not for each pass of a loop within one; such loops set
    // it back themselves.
    NewGameSettings m_settings = kUntouched;
};

TEST_F(NewGameDlgTest, ShowsTheDeathMatchPageWithItsControlsAndOkAtOnceWritesTheDefaults)
{
    const int result = Open([](NewGameDlg* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "New Game");
        wxNotebook* notebook = FindControlAs<wxNotebook>(dialog, ID_NOTEBOOK);
        ASSERT_EQ(notebook->GetPageCount(), 1u);
        EXPECT_EQ(notebook->GetPageText(0), "DeathMatch");
        EXPECT_EQ(notebook->GetPage(0)->GetId(), ID_DEATHMATCH_PAGE);
        wxComboBox* player = FindControlAs<wxComboBox>(dialog, ID_PLAYER);
        ASSERT_EQ(player->GetCount(), 2u);
        EXPECT_EQ(player->GetString(0), "Human");
        EXPECT_EQ(player->GetString(1), "Computer");
        EXPECT_EQ(FindControlAs<wxSpinCtrl>(dialog, ID_SHIP_COUNT)->GetMin(), 1);
        EXPECT_EQ(FindControlAs<wxSpinCtrl>(dialog, ID_SHIP_COUNT)->GetMax(), 64);
        EXPECT_EQ(FindControlAs<wxSpinCtrl>(dialog, ID_TIME)->GetMin(), 1);
        EXPECT_EQ(FindControlAs<wxSpinCtrl>(dialog, ID_TIME)->GetMax(), 240);
        EXPECT_EQ(FindControlAs<wxButton>(dialog, ID_OK)->GetLabel(), "OK");
        EXPECT_EQ(FindControlAs<wxButton>(dialog, ID_CANCEL)->GetLabel(), "Cancel");
        ExpectInitialValues(dialog);
        ClickButton(dialog, ID_OK);
    });
    EXPECT_EQ(result, 1);
    // DeathMatch and Human are both stored as 0, unlike the 7 and 9 that were there, so the zeros
    // are known to have been written.
    ExpectSettings(m_settings, NewGameSettings{0, 0, 4, 15});
}

TEST_F(NewGameDlgTest, OkWritesTheChosenPlayerShipsAndMinutes)
{
    struct Case { const char* player; int ships; int minutes; NewGameSettings expected; };
    // The rows take both ends of both ranges, then a pair from the middle with two different
    // numbers that would show up if exchanged.
    const Case cases[] = {
        {"Computer", 64, 240, {0, 1, 64, 240}},
        {"Human", 1, 1, {0, 0, 1, 1}},
        {"Computer", 17, 42, {0, 1, 17, 42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        // Back to values no dialog writes; otherwise a pass that wrote nothing could succeed on
        // what the last one left.
        m_settings = kUntouched;
        const int result = Open([&c](NewGameDlg* dialog) {
            Choose(dialog, c.player, c.ships, c.minutes);
            ClickButton(dialog, ID_OK);
        });
        EXPECT_EQ(result, 1);
        ExpectSettings(m_settings, c.expected);
    }
}

TEST_F(NewGameDlgTest, SpinControlsKeepTheirValuesInRange)
{
    struct Case { int id; int set; int shown; };
    const Case cases[] = {
        {ID_SHIP_COUNT, 0, 1}, {ID_SHIP_COUNT, -5, 1}, {ID_SHIP_COUNT, 65, 64}, {ID_SHIP_COUNT, 1000, 64},
        {ID_TIME, 0, 1}, {ID_TIME, 241, 240}, {ID_TIME, 100000, 240},
    };
    Open([&cases](NewGameDlg* dialog) {
        // All rows go through one open dialog, and a value beyond an end is moved to that end: -5
        // becomes 1 and 65 becomes 64.
        for (const Case& c : cases) {
            wxSpinCtrl* spin = FindControlAs<wxSpinCtrl>(dialog, c.id);
            spin->SetValue(c.set);
            EXPECT_EQ(spin->GetValue(), c.shown) << "control " << c.id << " set to " << c.set;
        }
        ClickButton(dialog, ID_OK);
    });
    // OK writes what the controls last showed: 1000 held at 64, and 100000 held at 240.
    EXPECT_EQ(m_settings.shipCount, 64);
    EXPECT_EQ(m_settings.timeMinutes, 240);
}

TEST_F(NewGameDlgTest, ArrowKeysStopAtTheEndsOfTheRange)
{
    struct Case { int id; int start; int key; int end; };
    // Each start is one step from an end and gets three presses, so two of them push against the
    // limit. From 63, a control that wrapped round would go 64, 1, 2 and fail.
    const Case cases[] = {
        {ID_SHIP_COUNT, 63, WXK_UP, 64}, {ID_SHIP_COUNT, 2, WXK_DOWN, 1},
        {ID_TIME, 239, WXK_UP, 240}, {ID_TIME, 2, WXK_DOWN, 1},
    };
    Open([&cases](NewGameDlg* dialog) {
        for (const Case& c : cases) {
            wxSpinCtrl* spin = FindControlAs<wxSpinCtrl>(dialog, c.id);
            spin->SetValue(c.start);
            spin->SetFocus();
            ASSERT_TRUE(WaitUntil([spin] { return HasFocusWithin(spin); }));
            // A key is released after its press has been handled: the third release ends the presses.
            int released = 0;
            auto countRelease = [&released](wxKeyEvent& event) {
                ++released;
                // Without Skip() the counter would swallow the release and the control would not
                // get to handle it.
                event.Skip();
            };
            spin->Bind(wxEVT_KEY_UP, countRelease);
            for (int press = 0; press < 3; ++press) {
                TypeOnKeyboard(c.key);
            }
            const bool handled = WaitUntil([&released] { return released == 3; });
            // The handler refers to the local counter, so it must be off before the scope ends.
            // That is why the wait's result is kept and asserted afterwards. Unbind needs the same
            // functor object that was bound, hence the named lambda.
            spin->Unbind(wxEVT_KEY_UP, countRelease);
            ASSERT_TRUE(handled) << "the keys did not arrive";
            EXPECT_EQ(spin->GetValue(), c.end) << "control " << c.id << " from " << c.start;
        }
        ClickButton(dialog, ID_CANCEL);
    });
}

TEST_F(NewGameDlgTest, CancelAndTheCloseBoxEndTheDialogAndWriteNothing)
{
    struct Case { const char* name; std::function<void(NewGameDlg*)> end; };
    const Case cases[] = {
        {"Cancel", [](NewGameDlg* dialog) { ClickButton(dialog, ID_CANCEL); }},
        {"close box", [](NewGameDlg* dialog) { dialog->Close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_settings = kUntouched;
        const int result = Open([&c](NewGameDlg* dialog) {
            // The controls are moved off their initial values first, so anything written by
            // mistake would differ from kUntouched.
            Choose(dialog, "Computer", 64, 240);
            c.end(dialog);
        });
        EXPECT_EQ(result, 0);
        ExpectSettings(m_settings, kUntouched);
    }
}

// Return confirms and Escape cancels, through the same handlers as a click, whichever control has the
// keyboard focus.
TEST_F(NewGameDlgTest, ReturnConfirmsAndEscapeCancels)
{
    struct Case { int focus; int key; int result; NewGameSettings expected; };
    // Result 1 goes with the chosen values and 0 with untouched settings. The focus varies because
    // a combo box, a spin control or a button may use these keys itself before the dialog sees
    // them.
    const Case cases[] = {
        {ID_PLAYER, WXK_RETURN, 1, {0, 1, 17, 42}},
        {ID_SHIP_COUNT, WXK_RETURN, 1, {0, 1, 17, 42}},
        {ID_OK, WXK_RETURN, 1, {0, 1, 17, 42}},
        {ID_PLAYER, WXK_ESCAPE, 0, kUntouched},
        {ID_TIME, WXK_ESCAPE, 0, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " in control " << c.focus);
        m_settings = kUntouched;
        const int result = Open([&c](NewGameDlg* dialog) {
            Choose(dialog, "Computer", 17, 42);
            PressKeyToEnd(dialog, c.focus, c.key);
        });
        EXPECT_EQ(result, c.result);
        ExpectSettings(m_settings, c.expected);
    }
}

TEST_F(NewGameDlgTest, ASecondOpeningShowsTheInitialValuesAgain)
{
    Open([](NewGameDlg* dialog) {
        Choose(dialog, "Computer", 64, 240);
        ClickButton(dialog, ID_OK);
    });
    // Opened on the same m_settings, which now hold 1, 64 and 240. Human, 4 and 15 appearing again
    // shows that the dialog does not start from the stored settings; Cancel then leaves the first
    // answer in place.
    Open([](NewGameDlg* dialog) {
        ExpectInitialValues(dialog);
        ClickButton(dialog, ID_CANCEL);
    });
    ExpectSettings(m_settings, NewGameSettings{0, 1, 64, 240});
}

TEST_F(NewGameDlgTest, TypedPlayerTextCountsWhenItNamesAChoiceElseHuman)
{
    struct Case { const char* typed; int playerKind; };
    // Case and surrounding spaces do not matter, but the whole word does: "  COMPUTER " counts and
    // "Comp" does not. Text that matches no choice, an empty one included, falls back to 0.
    const Case cases[] = {
        {"Computer", 1}, {"computer", 1}, {"  COMPUTER ", 1}, {"Human", 0}, {"human", 0},
        {"Robot", 0}, {"Comp", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_settings = kUntouched;
        Open([&c](NewGameDlg* dialog) {
            FindControlAs<wxComboBox>(dialog, ID_PLAYER)->SetValue(c.typed);
            ClickButton(dialog, ID_OK);
        });
        EXPECT_EQ(m_settings.playerKind, c.playerKind);
    }
}

}  // namespace
