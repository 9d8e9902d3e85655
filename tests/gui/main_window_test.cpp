// main_window_test.cpp -- the main window: title, menus, status line, message boxes and its commands
#include "model/scene_files.h"
#include "app/tu_t_form.h"
#include "dialogs/config_store.h"
#include "dialogs/prg_settings.h"
#include "tests/gui/keyboard.h"
#include "tests/gui/main_window_fixture.h"
#include "tools/harness/message_box_catcher.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The boxes are opened without a parent; the toolkit may still place one over the shown main window.
void ExpectErrorBox(const MessageBoxCatcher& boxes, const wxString& caption)
{
    // The count is asserted first because front() on an empty list is undefined. A failed ASSERT
    // leaves just this helper, so the calling test goes on with its next statement.
    ASSERT_EQ(boxes.Count(), 1);
    const CaughtBox& box = boxes.Boxes().front();
    EXPECT_EQ(box.caption, caption);
    EXPECT_EQ(box.message, "Open failed");
    // The mask keeps the button and icon bits, so a further style bit such as wxCENTRE makes no
    // difference.
    EXPECT_EQ(box.style & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK), wxOK | wxICON_ERROR);
}

// Chooses the menu item with this label (mnemonic and accelerator left out), as a click on it does: the
// command that runs is the one the item is bound to.
void Choose(TuTForm* frame, const wxString& menu, const wxString& item)
{
    const int id = frame->GetMenuBar()->FindMenuItem(menu, item);
    // wxNOT_FOUND is -1, the same value as wxID_ANY, so an event must not be sent with it; a
    // renamed item stops here with its path in the message.
    ASSERT_NE(id, wxNOT_FOUND) << menu << " > " << item;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    // Handlers run before this call returns, so callers can check most outcomes at once. What the
    // toolkit or the window manager finishes later, such as destroying the window or restoring its
    // size, has to be awaited with WaitUntil.
    frame->ProcessWindowEvent(event);
}

// The values of kTestParamText that the tests look at.
void ExpectTestFileValues(const GameParameters& p)
{
    // All five differ from what a start without a file gives (500, 0.8, -2, -100 and 0, see the
    // tests below). Passing therefore means that the file was read and that nothing has replaced
    // its values since.
    EXPECT_FLOAT_EQ(p.laser_velocity, 600.5f);
    EXPECT_FLOAT_EQ(p.gun_times[2], 0.9f);
    EXPECT_FLOAT_EQ(p.ship_lb[3], -3.0f);
    EXPECT_FLOAT_EQ(p.ship_hb[3], -93.0f);
    EXPECT_EQ(p.AI_pilot_tolprecision_mode, 3);
}

// Runs a test on a main window opened over its own scene. The scene is a member, so it is built
// before SetUp opens the window and outlives the closing in TearDown.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override { m_frame = OpenMainWindow(); }
    void TearDown() override
    {
        // The reference is null when the test has had the window destroyed, as the two tests that
        // exit do; closing it again would use a dead object.
        if (m_frame) {
            CloseMainWindow(m_frame);
        }
    }

    TestScene m_scene;
    // A weak reference turns null when the window is deleted, which lets a test wait for the
    // destruction. A plain pointer would dangle there.
    wxWeakRef<TuTForm> m_frame;
};

TEST_F(MainWindowTest, TitleStyleAndStartingState)
{
    EXPECT_EQ(m_frame->GetTitle(), "Vexa 1.0     https://vexa.invalid");
    // Masking and comparing with the whole set demands every default bit, yet allows further ones.
    EXPECT_EQ(m_frame->GetWindowStyleFlag() & wxDEFAULT_FRAME_STYLE, wxDEFAULT_FRAME_STYLE);
    EXPECT_EQ(m_frame->GetScenePath(), m_scene.Path());
    // 2 is the mode that Control Real stores, in step with the radio item checked at the start.
    EXPECT_EQ(m_frame->GetControlMode(), 2);
    EXPECT_EQ(m_frame->IsRunning(), 1);
    // No command has run yet, so the values must have been read while the window was opening.
    ExpectTestFileValues(m_frame->GetParameters());
}

TEST_F(MainWindowTest, OpensAtThreeQuartersOfTheDisplay)
{
    // The sizes below hold for this display alone: 1280 * 3 / 4 = 960 and 1024 * 3 / 4 = 768.
    // Elsewhere the test stops here instead of reporting a wrong window size.
    ASSERT_EQ(wxGetClientDisplayRect().GetSize(), wxSize(1280, 1024)) << "the tests' virtual display";
    EXPECT_EQ(m_frame->GetSize(), wxSize(960, 768));
}

// The status line shows the help string of the highlighted menu item, and nothing of the program's own.
TEST_F(MainWindowTest, StatusLineShowsTheHighlightedItemsHelp)
{
    wxStatusBar* status = m_frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetName(), "status_line");
    EXPECT_EQ(status->GetFieldsCount(), 1);
    EXPECT_EQ(status->GetStatusText(), "");
    const int exit = m_frame->GetMenuBar()->FindMenuItem("File", "Exit");
    ASSERT_NE(exit, wxNOT_FOUND);
    // Sending the highlight as an event avoids opening a real menu. The frame looks the id up in
    // its menu bar and copies that item's help string to the status line.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, exit);
    highlight.SetEventObject(m_frame);
    m_frame->ProcessWindowEvent(highlight);
    EXPECT_EQ(status->GetStatusText(), "Quit this program");
}

TEST_F(MainWindowTest, GameViewIsTheOnlyClientWindow)
{
    TuTFormArea* view = m_frame->GetView();
    EXPECT_EQ(view->GetName(), "TestGLCanvas");
    EXPECT_EQ(view->GetParent(), m_frame);
    // Equal sizes mean that the view fills all that the menu bar and the status line leave, with
    // no strip kept for another window.
    EXPECT_EQ(view->GetSize(), m_frame->GetClientSize());
}

// One expected item. The menu field is the index in the menu bar, and rows of the same menu must
// stand in that menu's order, because the test counts positions per menu. A separator is also an
// entry of the item list, so adding one to a menu needs a row or a change to the loop.
struct MenuItemRow {
    size_t menu;
    wxString label;
    wxItemKind kind;
    wxString help;
    int accelFlags;
    int accelKey;  // 0: no accelerator
};

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrder)
{
    const MenuItemRow rows[] = {
        {0, "&New Game", wxITEM_NORMAL, "&New Game", 0, 0},
        // The replays, an addition beyond the rules.
        {0, "Save &Replay...", wxITEM_NORMAL, "Save the round on screen, played or watched, as a replay", 0, 0},
        {0, "&Watch Replay...", wxITEM_NORMAL, "Watch a saved round again", 0, 0},
        {0, "&Program Settings...", wxITEM_NORMAL, "&Program Settings...", 0, 0},
        {0, "E&xit\tAlt-X", wxITEM_NORMAL, "Quit this program", wxACCEL_ALT, 'X'},
        {1, "Control &Real", wxITEM_RADIO, "Control Real", 0, 0},
        {1, "Control &Arcade", wxITEM_RADIO, "Control Arcade", 0, 0},
        {1, "Full &screen\tF12", wxITEM_NORMAL, "", wxACCEL_NORMAL, WXK_F12},
        {2, "&Help...", wxITEM_NORMAL, "Show help dialog", 0, 0},
        {2, "&About...\tF1", wxITEM_NORMAL, "Show about dialog", wxACCEL_NORMAL, WXK_F1},
    };
    wxMenuBar* bar = m_frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&View");
    EXPECT_EQ(bar->GetMenuLabel(2), "&About");

    // Holds, per menu, the index of the next item to compare. Rows of different menus could be
    // mixed without harm, as each count moves on its own.
    size_t position[3] = {0, 0, 0};
    for (const MenuItemRow& row : rows) {
        SCOPED_TRACE(row.label.utf8_str().data());
        const wxMenuItemList& items = bar->GetMenu(row.menu)->GetMenuItems();
        // Ends the test before the list is indexed past its end when a menu has fewer items than
        // rows.
        ASSERT_LT(position[row.menu], items.size());
        const wxMenuItem* item = items[position[row.menu]++];
        EXPECT_EQ(item->GetItemLabel(), row.label);
        EXPECT_EQ(item->GetKind(), row.kind);
        EXPECT_EQ(item->GetHelp(), row.help);
        // GetAccel() hands over a newly made entry that the caller must delete, or null when the
        // label has no accelerator; the unique_ptr takes care of both.
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (row.accelKey == 0) {
            EXPECT_EQ(accel, nullptr);
        } else if (accel) {
            EXPECT_EQ(accel->GetFlags(), row.accelFlags);
            EXPECT_EQ(accel->GetKeyCode(), row.accelKey);
        } else {
            ADD_FAILURE() << "no accelerator";
        }
    }
    // The rows leave the counts at 5, 3 and 2. Comparing them with the menus' sizes catches an
    // extra item at the end of a menu, which the loop above would not reach.
    for (size_t menu = 0; menu < 3; ++menu) {
        EXPECT_EQ(bar->GetMenu(menu)->GetMenuItemCount(), position[menu]) << "menu " << menu;
    }
}

TEST_F(MainWindowTest, ControlItemsFormOneRadioGroupStartingAtControlReal)
{
    wxMenuBar* bar = m_frame->GetMenuBar();
    EXPECT_TRUE(bar->IsChecked(ID_CONTROL_REAL));
    EXPECT_FALSE(bar->IsChecked(ID_CONTROL_ARCADE));
    // Nothing but Control Arcade is touched, so Control Real can lose its mark only through the
    // radio group they share.
    bar->Check(ID_CONTROL_ARCADE, true);
    EXPECT_FALSE(bar->IsChecked(ID_CONTROL_REAL));
    EXPECT_TRUE(bar->IsChecked(ID_CONTROL_ARCADE));
}

TEST_F(MainWindowTest, ControlItemsStoreTheirMode)
{
    // Control Arcade comes first because the window starts in mode 2: choosing Control Real at
    // once would pass even if the item did nothing.
    Choose(m_frame, "View", "Control Arcade");
    EXPECT_EQ(m_frame->GetControlMode(), 3);
    Choose(m_frame, "View", "Control Real");
    EXPECT_EQ(m_frame->GetControlMode(), 2);
}

TEST_F(MainWindowTest, AboutAndHelpShowTheirBoxesOverTheWindow)
{
    const struct {
        const char* item;
        wxString caption;
        wxString message;
    } boxes[] = {
        {"About...", "About", "Vexa 1.0\nhttps://vexa.invalid"},
        {"Help...", "Help",
         "Keys\nUP\nDOWN\nLEFT\nRIGHT\nW (full speed)\nS (50% speed)\nC (change camera)\nX (reset camera)\n"
         "Q (change gun mode)"},
    };
    for (const auto& expected : boxes) {
        SCOPED_TRACE(expected.caption.utf8_str().data());
        // A new catcher in each pass makes the count below cover this item's box alone. It hides
        // the table of the same name, which the loop has already taken hold of.
        const MessageBoxCatcher boxes;
        Choose(m_frame, "About", expected.item);
        ASSERT_EQ(boxes.Count(), 1);
        const CaughtBox& box = boxes.Boxes().front();
        EXPECT_EQ(box.caption, expected.caption);
        EXPECT_EQ(box.message, expected.message);
        EXPECT_EQ(box.style & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK), wxOK | wxICON_INFORMATION);
        EXPECT_EQ(box.parent, m_frame);
    }
}

TEST_F(MainWindowTest, FullScreenTogglesAndComesBackWithMenuAndStatusLine)
{
    const wxSize before = m_frame->GetSize();
    Choose(m_frame, "View", "Full screen");
    EXPECT_TRUE(m_frame->IsFullScreen());
    Choose(m_frame, "View", "Full screen");
    EXPECT_FALSE(m_frame->IsFullScreen());
    // The window manager restores the size in its own time, after IsFullScreen() has already
    // changed, so the size is awaited and not read once.
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetSize() == before; })) << "size after: " << m_frame->GetSize().x
                                                                         << "x" << m_frame->GetSize().y;
    EXPECT_TRUE(m_frame->GetMenuBar()->IsShown());
    EXPECT_TRUE(m_frame->GetStatusBar()->IsShown());
}

TEST_F(MainWindowTest, ExitDestroysTheWindow)
{
    Choose(m_frame, "File", "Exit");
    // Destroying a top-level window is put off until the event loop gets to it, so the reference
    // does not turn null within Choose().
    EXPECT_TRUE(WaitUntil([this] { return m_frame.get() == nullptr; }));
}

// Real key presses reach the focused game view first; it must pass them on to the menu.
TEST_F(MainWindowTest, AcceleratorsWorkWhileTheGameViewHasTheFocus)
{
    m_frame->Raise();
    m_frame->GetView()->SetFocus();
    // Typed keys go to whatever window has the focus. Without this wait the first one could arrive
    // before the view has it.
    ASSERT_TRUE(WaitUntil([this] { return wxWindow::FindFocus() == m_frame->GetView(); }));
    {
        // The block ends the catcher's life before the window changes below. Waiting for the count
        // to rise is needed because a typed key comes in through the event loop, unlike the events
        // that Choose() sends.
        const MessageBoxCatcher boxes;
        TypeOnKeyboard(WXK_F1);
        ASSERT_TRUE(WaitUntil([&boxes] { return boxes.Count() > 0; })) << "F1 showed no box";
        EXPECT_EQ(boxes.Boxes().front().caption, "About");
    }

    TypeOnKeyboard(WXK_F12);
    EXPECT_TRUE(WaitUntil([this] { return m_frame->IsFullScreen(); }));
    // The second F12 is typed after the first has taken effect, so the two toggles cannot run
    // together and cancel out unseen.
    TypeOnKeyboard(WXK_F12);
    EXPECT_TRUE(WaitUntil([this] { return !m_frame->IsFullScreen(); }));

    // This comes last because it destroys the window; TearDown then finds the reference null.
    TypeOnKeyboard('X', wxMOD_ALT);
    EXPECT_TRUE(WaitUntil([this] { return m_frame.get() == nullptr; }));
}

// Answers the settings dialog as Cancel would, without showing it.
using CancelSettings = wxExpectDismissableModal<PrgSettings>;

TEST_F(MainWindowTest, ProgramSettingsReadsParamFileAgainWhateverTheAnswer)
{
    // Written after the window opened with 600.5, so 321 can come only from a second reading of
    // the file.
    m_scene.WriteParamFile("paramversion=1\n\nlaser_velocity=321\n");
    // wxTEST_DIALOG answers the expected modal dialog and reports a failure if it does not come
    // up. Since the answer is Cancel, the new velocity cannot be the result of accepting the
    // dialog.
    wxTEST_DIALOG(Choose(m_frame, "File", "Program Settings..."), CancelSettings(wxID_CANCEL));
    EXPECT_FLOAT_EQ(m_frame->GetParameters().laser_velocity, 321.0f);
    EXPECT_FLOAT_EQ(m_frame->GetParameters().gun_times[2], 0.9f) << "fields the file leaves out keep their values";
}

TEST_F(MainWindowTest, ProgramSettingsWithParamFileGoneShowsTheBoxThenStoresTheDefaults)
{
    m_scene.RemoveParamFile();
    // A copy, filled while the box is up. Looking after the command would show the defaults
    // already stored and say nothing about the order.
    GameParameters duringBox;
    wxTEST_DIALOG(
        {
            const MessageBoxCatcher boxes([&](const CaughtBox&) { duringBox = m_frame->GetParameters(); });
            Choose(m_frame, "File", "Program Settings...");
            ExpectErrorBox(boxes, "param.txt not found");
        },
        CancelSettings(wxID_CANCEL));
    ExpectTestFileValues(duringBox);
    // Not every field goes back to a built-in value: 500, 0.8 and 0 replace the file's 600.5, 0.9
    // and 3, while ship_lb[3] and ship_hb[3] stay at -3 and -93 and do not return to -2 and -100.
    const GameParameters& after = m_frame->GetParameters();
    EXPECT_FLOAT_EQ(after.laser_velocity, 500.0f);
    EXPECT_FLOAT_EQ(after.gun_times[2], 0.8f);
    EXPECT_EQ(after.AI_pilot_tolprecision_mode, 0);
    EXPECT_FLOAT_EQ(after.ship_lb[3], -3.0f) << "kept from the last file";
    EXPECT_FLOAT_EQ(after.ship_hb[3], -93.0f) << "kept from the last file";
}

TEST_F(MainWindowTest, FileWithoutVersionShowsFatalErrorAndChangesNothing)
{
    // The key is "version", not "paramversion", while the velocity line is well formed. Reading
    // 600.5 afterwards shows that the file was refused as a whole and not line by line.
    m_scene.WriteParamFile("version=1\n\nlaser_velocity=321\n");
    const MessageBoxCatcher boxes;
    // Calling the loader directly leaves out the settings dialog, which the menu command would
    // open as well.
    m_frame->LoadGameParameters(m_scene.ParamPath());
    ExpectErrorBox(boxes, "Fatal error");
    ExpectTestFileValues(m_frame->GetParameters());
}

TEST_F(MainWindowTest, OtherVersionIsSilentAndChangesNothing)
{
    // The version is present but is 2, so the good velocity line below it must not be applied
    // either.
    m_scene.WriteParamFile("paramversion=2\n\nlaser_velocity=321\n");
    m_frame->LoadGameParameters(m_scene.ParamPath());
    ExpectTestFileValues(m_frame->GetParameters());
}

TEST(MainWindowStart, MissingParamFileShowsTheBoxAndTheWindowStartsWithDefaults)
{
    // nullopt makes a scene without param.txt. There is no fixture here, because the file has to
    // be missing before the window opens.
    TestScene scene(std::nullopt);
    // Must exist before OpenMainWindow(), since the box comes up during the opening.
    const MessageBoxCatcher boxes;
    TuTForm* frame = OpenMainWindow();
    ExpectErrorBox(boxes, "param.txt not found");
    // A loop and not front(), because a failed count in ExpectErrorBox does not end this test and
    // the list may be empty.
    for (const CaughtBox& box : boxes.Boxes()) {
        EXPECT_EQ(box.parent, nullptr) << "the main window is not shown yet";
    }
    const GameParameters& p = frame->GetParameters();
    EXPECT_FLOAT_EQ(p.laser_velocity, 500.0f);
    EXPECT_FLOAT_EQ(p.ship_limit_u[3], 100.0f);
    EXPECT_FLOAT_EQ(p.ship_lb[3], -2.0f) << "the built-in value, as no file has set it";
    EXPECT_FLOAT_EQ(p.ship_hb[3], -100.0f) << "the built-in value, as no file has set it";
    CloseMainWindow(frame);
}

TEST(MainWindowStart, NoStoredSceneDirectoryMeansTheInstalledScene)
{
    TestScene scene;
    // Deleted after the scene is built and before the window opens, so that the window finds no
    // entry and falls back to kInstalledScenePath.
    wxConfigBase::Get()->DeleteEntry(kScenePathKey);
    // Whether the installed scene is there depends on the machine: each of its files that is missing
    // (param.txt, then the five models) gives its box, and only those.
    const wxString installed = kInstalledScenePath;
    // The vectors are compared whole, so order counts: param.txt is read while the window opens,
    // the models by LoadScene(). With nothing installed the list is one "param.txt not found"
    // followed by five "Fatal error"; on a complete installation it is empty.
    std::vector<wxString> expected;
    if (!wxFileName::FileExists(installed + "/" + kParamFileName)) {
        expected.push_back("param.txt not found");
    }
    for (const char* model : kSceneModelFiles) {
        if (!wxFileName::FileExists(installed + "/" + model)) {
            expected.push_back("Fatal error");
        }
    }
    const MessageBoxCatcher boxes;
    TuTForm* frame = OpenMainWindow();
    frame->GetView()->LoadScene();
    std::vector<wxString> captions;
    for (const CaughtBox& box : boxes.Boxes()) {
        captions.push_back(box.caption);
        EXPECT_EQ(box.message, "Open failed");
    }
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(frame->GetScenePath(), installed);
    CloseMainWindow(frame);
}

TEST(TestEnvironment, HomeIsNotTheUsersOwn)
{
    const char* home = getenv("HOME");
    // The password database gives the account's home directory whatever HOME says. Equal strings
    // would mean that the tests, which delete entries of the stored configuration, work on the
    // user's own settings.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(home, nullptr);
    ASSERT_NE(user, nullptr);
    EXPECT_STRNE(home, user->pw_dir);
}

}  // namespace
