// commands_test.cpp -- the main window's New Game, Program Settings and Exit commands with their real dialogs
#include "app/tu_t_form.h"
#include "dialogs/config_store.h"
#include "dialogs/new_game_dlg.h"
#include "dialogs/prg_settings.h"
#include "tests/gui/game_session.h"
#include "tests/gui/keyboard.h"
#include "tools/harness/message_box_catcher.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/dirdlg.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>

namespace {

using DialogSteps = std::function<void(NewGameDlg*)>;

// Fills in the three controls and leaves the dialog open; the caller decides how it ends.
void Choose(NewGameDlg* dialog, const wxString& player, int ships, int minutes)
{
    dynamic_cast<wxComboBox*>(FindControl(dialog, ID_PLAYER))->SetValue(player);
    dynamic_cast<wxSpinCtrl*>(FindControl(dialog, ID_SHIP_COUNT))->SetValue(ships);
    dynamic_cast<wxSpinCtrl*>(FindControl(dialog, ID_TIME))->SetValue(minutes);
}

// Captures by value, since the steps run later, when the dialog is up and the arguments of this
// call are gone.
DialogSteps ChooseAndOk(const wxString& player, int ships, int minutes)
{
    return [=](NewGameDlg* dialog) {
        Choose(dialog, player, ships, minutes);
        ClickButton(dialog, ID_OK);
    };
}

// A choice that is not taken: whatever the dialog shows must not count.
const DialogSteps kCancel = [](NewGameDlg* dialog) {
    // Computer, 9 ships and 99 minutes match none of the rounds expected after a cancel, so a
    // choice taken by mistake fails ExpectNewRound.
    Choose(dialog, "Computer", 9, 99);
    ClickButton(dialog, ID_CANCEL);
};
// Ends the dialog through its close event and not through a button, the other way a user can leave
// it unconfirmed.
const DialogSteps kCloseBox = [](NewGameDlg* dialog) {
    Choose(dialog, "Computer", 9, 99);
    dialog->Close();
};

// The New Game command with its dialog answered by `steps`.
void NewGame(TuTForm* frame, const DialogSteps& steps)
{
    // Has to be in place before the command, which brings up the dialog. The count proves that the
    // steps did run.
    RunShownDialog<NewGameDlg> dialog(steps);
    Command(frame, ID_NEW_GAME);
    EXPECT_EQ(dialog.ShownCount(), 1);
}

// Marks a ship so that a placement or the tuning values would show: kills and deaths, a mass no file gives,
// far away.
void MarkShip(Ship& ship)
{
    ship.SetKills(5);
    ship.SetDeaths(5);
    ship.mass = -1.0f;
    // Element 12 is the x coordinate of the position. A million lies far outside the range in
    // which a new round places ships.
    ship.GetMatrix()[12] = 1.0e6f;
}

// The position is checked against a tenth of the marked value, the rest for equality.
void ExpectMarked(const Ship& ship)
{
    EXPECT_EQ(ship.GetKills(), 5);
    EXPECT_EQ(ship.GetDeaths(), 5);
    EXPECT_EQ(ship.mass, -1.0f);
    EXPECT_GT(ship.GetMatrix()[12], 1.0e5f);
}

// A playerKind of 1 stands for Computer and 0 for Human.
struct Game {
    int playerKind;
    unsigned ships;
    int minutes;
};

// The round as a New Game starts it, read straight after the command.
void ExpectNewRound(TuTForm* frame, const Game& game)
{
    // Ticks would move the minute count, the kills and the deaths on, so no event loop may run
    // between the command and these checks.
    TuTFormArea* view = frame->GetView();
    EXPECT_EQ(view->GetShipCount(), game.ships);
    EXPECT_EQ(view->GetTimeLimit(), game.minutes);
    EXPECT_EQ(view->GetPlayerKind(), game.playerKind);
    EXPECT_EQ(view->GetMinuteCount(), 1);
    EXPECT_EQ(view->IsAiEnabled(), 1);
    EXPECT_EQ(frame->IsRunning(), 1);
    EXPECT_EQ(frame->GetControlMode(), 1);
    EXPECT_TRUE(ShowsCursor(view, wxCURSOR_BLANK)) << "the pointer shows over the game";
    for (unsigned i = 0; i < game.ships; ++i) {
        EXPECT_EQ(view->GetShip(i).GetKills(), 0) << "ship " << i;
        EXPECT_EQ(view->GetShip(i).GetDeaths(), 0) << "ship " << i;
    }
}

class CommandsTest : public testing::Test {
protected:
    void SetUp() override { CopyBundledScene(m_scene); }
    void TearDown() override
    {
        // The weak reference is null once the window is destroyed, so a test that has closed its
        // window is not closed a second time.
        if (m_frame) {
            CloseMainWindow(m_frame);
        }
    }

    // May be called again after the window is closed; m_frame then follows the new window.
    TuTForm* Open()
    {
        m_frame = OpenGameWindow();
        return m_frame;
    }
    TuTFormArea* View() { return m_frame->GetView(); }

    TestScene m_scene;  // param.txt is kTestParamText
    wxWeakRef<TuTForm> m_frame;
};

TEST_F(CommandsTest, NewGameOkStartsTheChosenGameWithTheTakingPartShipsScatteredAndReset)
{
    struct Case {
        const char* name;
        DialogSteps steps;
        Game game;
    };
    // The case that just presses OK comes first, before another case has made a choice, and so
    // shows the dialog's own defaults: Human, 4 ships, 15 minutes.
    const Case cases[] = {
        {"OK at once", [](NewGameDlg* dialog) { ClickButton(dialog, ID_OK); }, {0, 4, 15}},
        {"one ship", ChooseAndOk("Human", 1, 2), {0, 1, 2}},
        {"computer, seven ships", ChooseAndOk("Computer", 7, 3), {1, 7, 3}},
    };
    Open();
    ASSERT_EQ(View()->GetShipCount(), 4u);
    EXPECT_TRUE(ShowsCursor(View(), wxCURSOR_ARROW));
    const GameParameters& params = m_frame->GetParameters();
    // Ships are scattered within 20 ship radii on each axis, with the lower bound included and the
    // upper one not. With a radius of 0 the range would be empty, hence the assertion.
    const float limit = 20.0f * View()->GetShipRadius();
    ASSERT_GT(limit, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole fleet is marked again for each case, including ships that take no part, so
        // that both a reset and the lack of one can be seen.
        for (int i = 0; i < kFleetSize; ++i) {
            MarkShip(View()->GetShip(i));
        }
        NewGame(m_frame, c.steps);
        ExpectNewRound(m_frame, c.game);
        for (unsigned i = 0; i < c.game.ships; ++i) {
            const Ship& ship = View()->GetShip(i);
            SCOPED_TRACE(i);
            EXPECT_EQ(ship.GetID(), static_cast<int>(i));
            EXPECT_EQ(ship.mass, params.ship_mass);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(ship.GetMatrix()[12 + axis], -limit);
                EXPECT_LT(ship.GetMatrix()[12 + axis], limit);
            }
        }
        // The first ship beyond the chosen number and the last of the fleet must be untouched:
        // with seven ships, index 7 still has its marks.
        ExpectMarked(View()->GetShip(c.game.ships));
        ExpectMarked(View()->GetShip(kFleetSize - 1));
        const Ship& player = View()->GetShip(0);
        EXPECT_EQ(player.u[3], params.ship_limit_u[3]) << "the player starts at full thrust";
        EXPECT_EQ(player.b[3], params.ship_lb[3]);
    }
}

TEST_F(CommandsTest, WithComputerChosenTheAiPilotFliesShipZeroToo)
{
    struct Case {
        const char* player;
        int aiFliesShipZero;
    };
    Open();
    for (const Case& c : {Case{"Computer", 1}, Case{"Human", 0}}) {
        SCOPED_TRACE(c.player);
        NewGame(m_frame, ChooseAndOk(c.player, 3, 5));
        // The flag doubles as the expected player kind, because 1 means Computer in both.
        EXPECT_EQ(View()->GetPlayerKind(), c.aiFliesShipZero);
        const Ship& player = View()->GetShip(0);
        const Ship& other = View()->GetShip(1);
        // A pilot may draw itself as its target and then has none; it draws again at the next tick.
        for (int tick = 0; tick < 50 && !(player.hasTarget && other.hasTarget); ++tick) {
            // At most 50 ticks of 0.01 seconds, half a second of play. With Human chosen, ship 0
            // is expected to stay without a target, so all 50 run and give a wrongly active pilot
            // time to show.
            View()->Tick(0.01f);
        }
        EXPECT_EQ(other.hasTarget, 1);
        EXPECT_EQ(player.hasTarget, c.aiFliesShipZero);
        // cmdAI can hold various non-zero values, so both sides are reduced to true or false
        // before they are compared.
        EXPECT_EQ(player.cmdAI != 0, c.aiFliesShipZero != 0) << "cmdAI " << player.cmdAI;
    }
}

TEST_F(CommandsTest, NewGameNotConfirmedRestartsWithTheLastOkChoice)
{
    Open();
    // The one confirmed choice; both unconfirmed endings below must bring back these 6 ships and 3
    // minutes.
    NewGame(m_frame, ChooseAndOk("Computer", 6, 3));
    for (const DialogSteps& end : {kCancel, kCloseBox}) {
        for (int i = 0; i < 6; ++i) {
            View()->GetShip(i).SetKills(9);
        }
        // Kills, control mode and elapsed time are all moved away from their starting values, so a
        // command that left the old round running would fail the check.
        Command(m_frame, ID_CONTROL_ARCADE);
        ASSERT_EQ(m_frame->GetControlMode(), 3);
        View()->Tick(0.5f);
        NewGame(m_frame, end);
        ExpectNewRound(m_frame, {1, 6, 3});
    }
}

TEST_F(CommandsTest, NewGameNotConfirmedBeforeAnyOkStartsTheDefaultGame)
{
    for (const DialogSteps& end : {kCancel, kCloseBox}) {
        // Each ending gets a window of its own, so that neither follows an earlier New Game in the
        // same window.
        Open();
        ASSERT_NE(View()->GetTimeLimit(), 15) << "the start-up game must differ from the default game";
        ASSERT_EQ(View()->IsAiEnabled(), 0);
        NewGame(m_frame, end);
        ExpectNewRound(m_frame, {0, 4, 15});
        CloseMainWindow(m_frame);
    }
}

// Answers the settings dialog as Cancel would, without showing it.
using CancelSettings = wxExpectDismissableModal<PrgSettings>;

TEST_F(CommandsTest, EditedParamFileReachesEveryShipAtTheNewGameAfterProgramSettings)
{
    Open();
    m_scene.WriteParamFile("paramversion=1.0\n\nlaser_velocity=777\n\n\n\n\nship_mass=33\nship_limit_u=1,2,3,120\n");
    NewGame(m_frame, ChooseAndOk("Human", 5, 10));
    // 12 is the mass from the parameter text the scene began with.
    EXPECT_EQ(View()->GetShip(4).mass, 12.0f) << "the edited file counts only once it is read again";

    // Cancelling is enough: the command reads param.txt again whatever the answer, and the new
    // values reach the ships with the next New Game.
    wxTEST_DIALOG(Command(m_frame, ID_PROGRAM_SETTINGS), CancelSettings(wxID_CANCEL));
    NewGame(m_frame, ChooseAndOk("Human", 5, 10));
    for (int i = 0; i < 5; ++i) {
        Ship& ship = View()->GetShip(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(ship.mass, 33.0f);
        EXPECT_EQ(ship.laserSpeed, 777.0f);
        EXPECT_EQ(ship.limit_u[3], 120.0f);
        // The last laser of each ship is checked to show that the speed reaches the whole stock
        // and not just the first one.
        EXPECT_EQ(ship.GetLaser(kLasersPerShip - 1)->speed, 777.0f);
    }
    EXPECT_EQ(View()->GetShip(0).u[3], 120.0f);
    EXPECT_EQ(View()->GetFullThrottle(), 120.0f);
}

// The toolkit's directory dialog, answered with a directory as if the user had chosen it.
class ChooseDirectory : public wxExpectModalBase<wxDirDialog, ChooseDirectory> {
public:
    explicit ChooseDirectory(const wxString& path) : m_path(path) {}

protected:
    // Called in place of showing the dialog; the returned value is what the program receives as
    // the user's answer.
    int OnInvoked(wxDirDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "Choose a directory");
        // The native dialog only learns its result when the user accepts it; the common part keeps the answer.
        dialog->wxDirDialogBase::SetPath(m_path);
        return wxID_OK;
    }

private:
    wxString m_path;
};

TEST_F(CommandsTest, SettingsCountFromTheNextStartWhileTheRunningGameKeepsItsScene)
{
    TestScene next("paramversion=1.0\n\nlaser_velocity=432\n");
    TestScene current;  // the configuration names this one from here on
    // Removes a language left in the configuration, so that the value read back later can come
    // from this dialog alone.
    wxConfigBase::Get()->DeleteEntry(kLanguageKey);
    Open();
    NewGame(m_frame, ChooseAndOk("Human", 2, 10));

    // These steps run inside the command below. They hold next by reference, which is sound
    // because it lives until the end of the test.
    RunShownDialog<PrgSettings> settings([&next](PrgSettings* dialog) {
        dynamic_cast<wxComboBox*>(FindControl(dialog, ID_LANGUAGE))->SetValue("Spanish");
        wxTEST_DIALOG(ClickButton(dialog, ID_CHANGE_PATH), ChooseDirectory(next.Path()));
        const MessageBoxCatcher boxes;
        ClickButton(dialog, wxID_OK);
        // A failure here leaves the steps but not the test, which goes on after the command.
        ASSERT_EQ(boxes.Count(), 1) << "the note that the change counts from the next start";
        EXPECT_EQ(boxes.Boxes().front().message, "Restart for load the changes");
    });
    Command(m_frame, ID_PROGRAM_SETTINGS);
    ASSERT_EQ(settings.ShownCount(), 1);
    // The chosen directory is stored but not yet used: the window stays with the scene it was
    // opened on.
    EXPECT_EQ(m_frame->GetScenePath(), current.Path());
    EXPECT_EQ(m_frame->GetParameters().laser_velocity, 600.5f) << "param.txt is read again from the scene in use";
    EXPECT_EQ(m_frame->IsRunning(), 1);
    CloseMainWindow(m_frame);

    // The next start: a new configuration object reads the store back.
    delete wxConfigBase::Set(nullptr);
    // The default of -1 would give away an entry that was not saved; Spanish is stored as 1.
    EXPECT_EQ(wxConfigBase::Get()->ReadLong(kLanguageKey, -1), 1);
    Open();
    EXPECT_EQ(m_frame->GetScenePath(), next.Path());
    EXPECT_EQ(m_frame->GetParameters().laser_velocity, 432.0f);
    wxConfigBase::Get()->DeleteEntry(kLanguageKey);
}

TEST_F(CommandsTest, ExitAndAltXEndTheProgramDuringAGame)
{
    struct Case {
        const char* name;
        std::function<void(TuTForm*)> quit;
    };
    const Case cases[] = {
        {"Exit", [](TuTForm* frame) { frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, ID_EXIT)); }},
        {"Alt-X", [](TuTForm*) { TypeOnKeyboard('X', wxMOD_ALT); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        NewGame(m_frame, ChooseAndOk("Computer", 8, 10));
        m_frame->Raise();
        // The shortcut goes to whichever window has the focus, so the view must have it before a
        // key is sent.
        ASSERT_TRUE(WaitUntil([this] { return wxWindow::FindFocus() == View(); }));
        const Ship& player = View()->GetShip(0);
        const Vec3f start = Position(player.GetMatrix());
        // No tick is called from here, so a target and a changed position prove that the program's
        // own event loop drives the game.
        ASSERT_TRUE(WaitUntil([&] {
            return player.hasTarget && Length2(Sub(Position(player.GetMatrix()), start)) > 0.0f;
        }))
            << "the game is not running";
        // Kept for comparing addresses. The window is gone by then, so this pointer must not be
        // followed.
        const wxWindow* const window = m_frame;
        c.quit(m_frame);
        // The reference turns null when the window is really destroyed; merely hiding it would not
        // satisfy this wait.
        EXPECT_TRUE(WaitUntil([this] { return m_frame.get() == nullptr; }));
        const auto& windows = wxTopLevelWindows;
        EXPECT_TRUE(std::find(windows.begin(), windows.end(), window) == windows.end()) << "still a top-level window";
    }
}

}  // namespace
