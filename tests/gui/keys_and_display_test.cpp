// keys_and_display_test.cpp -- the player's own keys and buttons, the frame cap and the HUD's size, in the real
// event loop: the Keys page, the bindings acting in the game, the store across a restart, a capped round
#include "app/tu_t_form.h"
#include "dialogs/config_store.h"
#include "dialogs/display_page.h"
#include "dialogs/keys_page.h"
#include "dialogs/prg_settings.h"
#include "tests/gui/game_session.h"
#include "tests/gui/keyboard.h"
#include "tests/gui/settings_dialog_probe.h"
#include "tests/gui/view_test_host.h"
#include "tools/harness/event_loop_run.h"
#include "tools/harness/message_box_catcher.h"
#include "view/hud.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

namespace {

InputBinding Key(int code, int modifiers = 0) { return {InputBinding::Device::Key, code, modifiers}; }

KeysPage* KeysPageOf(wxWindow* dialog)
{
    auto* list = FindControlAs<wxListCtrl>(dialog, ID_KEY_LIST);
    return list != nullptr ? dynamic_cast<KeysPage*>(list->GetParent()) : nullptr;
}

// The Keys page brought to the front, as the player clicks its tab, and the action chosen in its list.
void SelectAction(wxWindow* dialog, GameAction action)
{
    auto* pages = FindControlAs<wxNotebook>(dialog, ID_SETTINGS_PAGES);
    pages->SetSelection(static_cast<size_t>(pages->FindPage(KeysPageOf(dialog))));
    FindControlAs<wxListCtrl>(dialog, ID_KEY_LIST)
        ->SetItemState(static_cast<long>(action), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// The action's key `slot` set on the page as a player sets it: the row chosen, the button clicked, the key
// typed on the real keyboard. True once the page has taken it or refused it.
bool PressNewKey(wxWindow* dialog, GameAction action, int slot, int key, int modifiers = wxMOD_NONE)
{
    KeysPage* page = KeysPageOf(dialog);
    SelectAction(dialog, action);
    ClickButton(dialog, slot == 0 ? ID_SET_KEY : ID_SET_SECOND_KEY);
    if (!page->IsWaiting() || !WaitUntil([] { return wxWindow::FindFocus() != nullptr &&
                                                     wxWindow::FindFocus()->GetId() == ID_KEY_CATCHER; })) {
        return false;
    }
    const wxString before = page->Notice();
    TypeOnKeyboard(key, modifiers);
    return WaitUntil([page, &before] { return !page->IsWaiting() || page->Notice() != before; });
}

// 30 frames a second and the HUD at 150 %.
void SelectDisplayChoices(wxWindow* dialog)
{
    ChooseItem(dialog, ID_FRAMES_PER_SECOND, 2);
    MoveSlider(dialog, ID_HUD_SIZE, 150);
}

// The page acts at once, refuses a key another action has until that action gives it up, puts the game's own
// back on Restore defaults and what it opened with on Cancel; what OK keeps is what the game starts with next
// time, read afresh from the store's file in the test's private home.
TEST(KeysPage, BindsThePressedKeyRefusesAConflictUntilResolvedAndKeepsWhatOkKeeps)
{
    TestScene scene;
    CopyBundledScene(scene);
    TuTForm* frame = OpenGameWindow();
    const KeyBindings defaults;
    bool cancel = true;
    RunShownDialog<PrgSettings> settings([frame, &cancel, &defaults](PrgSettings* dialog) {
        const KeyBindings& inForce = frame->GetView()->GetKeyBindings();
        ASSERT_TRUE(PressNewKey(dialog, GameAction::NextGunMode, 0, 'G'));
        EXPECT_EQ(inForce.Of(GameAction::NextGunMode).keys[0], Key('G')) << "in force at once";

        ASSERT_TRUE(PressNewKey(dialog, GameAction::NextGunMode, 1, 'W'));
        EXPECT_TRUE(KeysPageOf(dialog)->IsWaiting()) << "refused: the page waits on";
        EXPECT_TRUE(KeysPageOf(dialog)->Notice().Contains("\"Full speed\" already")) << KeysPageOf(dialog)->Notice();
        EXPECT_EQ(inForce.Of(GameAction::NextGunMode).keys[1], InputBinding{});
        TypeOnKeyboard(WXK_ESCAPE);
        ASSERT_TRUE(WaitUntil([dialog] { return !KeysPageOf(dialog)->IsWaiting(); }));
        ASSERT_TRUE(PressNewKey(dialog, GameAction::FullSpeed, 0, 'E'));
        ASSERT_TRUE(PressNewKey(dialog, GameAction::NextGunMode, 1, 'W', wxMOD_SHIFT));
        EXPECT_EQ(inForce.Of(GameAction::NextGunMode).keys[1], Key('W', wxMOD_SHIFT)) << "resolved";

        ASSERT_TRUE(PressNewKey(dialog, GameAction::Hud, 0, WXK_F1));
        EXPECT_TRUE(KeysPageOf(dialog)->Notice().Contains("menu")) << "the menu's keys stay the menu's";
        TypeOnKeyboard(WXK_ESCAPE);
        ASSERT_TRUE(WaitUntil([dialog] { return !KeysPageOf(dialog)->IsWaiting(); }));

        ClickButton(dialog, ID_RESTORE_KEYS);
        EXPECT_EQ(inForce, defaults);
        ASSERT_TRUE(PressNewKey(dialog, GameAction::NextGunMode, 0, 'G'));
        SelectDisplayChoices(dialog);
        ClickButton(dialog, cancel ? wxID_CANCEL : wxID_OK);
    });
    Command(frame, ID_PROGRAM_SETTINGS);
    EXPECT_EQ(frame->GetView()->GetKeyBindings(), defaults) << "Cancel puts back what the page opened with";
    EXPECT_EQ(frame->GetView()->GetFrameCap(), kFrameCapOff);
    cancel = false;
    Command(frame, ID_PROGRAM_SETTINGS);
    ASSERT_EQ(settings.ShownCount(), 2);

    const wxFileConfig saved(wxTheApp->GetAppName());  // what is in the file already
    EXPECT_EQ(saved.Read("Vexa/Keys/NextGunMode", ""), "G");
    EXPECT_FALSE(saved.HasEntry("Vexa/Keys/FullSpeed")) << "only what differs from what the page opened with";
    EXPECT_EQ(saved.ReadLong(kFramesPerSecondKey, 0), 30);
    const PlayerSettings kept = frame->GetPlayerSettings();

    CloseMainWindow(frame);
    delete wxConfigBase::Set(nullptr);  // the next start reads the file afresh
    frame = OpenGameWindow();
    EXPECT_EQ(frame->GetPlayerSettings(), kept);
    EXPECT_EQ(frame->GetView()->GetKeyBindings().Of(GameAction::NextGunMode).keys[0], Key('G'));
    EXPECT_EQ(frame->GetView()->GetFrameCap(), 30);
    EXPECT_EQ(frame->GetView()->GetHudSizePercent(), 150);
    CloseMainWindow(frame);
}

int GunMode(const TuTFormArea& view) { return const_cast<TuTFormArea&>(view).GetShip(0).GetGunMode(); }

// Keys and buttons through the X server, in a round the player flies: a key moved elsewhere acts there and no
// longer where it was, a second key acts as the first, a mouse button can fire, and the HUD names the key.
TEST(KeyBindingsInGame, AReboundKeyActsItsOldKeyDoesNothingAndASecondKeyAndAMouseButtonActToo)
{
    TestScene scene;
    CopyBundledScene(scene);
    TuTForm* frame = OpenGameWindow();
    TuTFormArea& view = *frame->GetView();
    StartRound(view, 4, kFirstOfferedMinutes, kHumanFliesShip0, frame->GetParameters());
    PlayerSettings settings = frame->GetPlayerSettings();
    settings.keys.Of(GameAction::NextGunMode).keys = {Key('G'), Key('J')};
    settings.keys.Of(GameAction::Pause).keys = {Key(WXK_F5), InputBinding{}};
    settings.keys.Of(GameAction::Fire).keys[0] = {InputBinding::Device::Mouse, wxMOUSE_BTN_RIGHT, 0};
    frame->ApplyPlayerSettings(settings);
    frame->Raise();
    ASSERT_TRUE(WaitUntil([&view] { return wxWindow::FindFocus() == &view; }));

    // The keys arrive in order: had Q acted, G would make it 3.
    TypeOnKeyboard('Q');
    TypeOnKeyboard('G');
    ASSERT_TRUE(WaitUntil([&view] { return GunMode(view) != 1; }));
    EXPECT_EQ(GunMode(view), 2);
    TypeOnKeyboard('J');
    ASSERT_TRUE(WaitUntil([&view] { return GunMode(view) == 3; })) << "the second key";

    wxUIActionSimulator mouse;
    mouse.MouseDown(wxMOUSE_BTN_LEFT);
    TypeOnKeyboard('G');
    ASSERT_TRUE(WaitUntil([&view] { return GunMode(view) == 1; }));
    EXPECT_EQ(view.GetShip(0).trigger, 0) << "the left button fires no more";
    mouse.MouseUp(wxMOUSE_BTN_LEFT);
    mouse.MouseDown(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(WaitUntil([&view] { return view.GetShip(0).trigger == 1; })) << "the right button fires";
    mouse.MouseUp(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(WaitUntil([&view] { return view.GetShip(0).trigger == 0; }));

    TypeOnKeyboard(WXK_F5);
    ASSERT_TRUE(WaitUntil([&view] { return view.IsPaused(); }));
    EXPECT_EQ(MakeHudTexts(ReadHudFacts(view)).paused, "Paused - F5 to resume");
    TypeOnKeyboard('P');  // had it acted, F5 would pause again
    TypeOnKeyboard(WXK_F5);
    EXPECT_TRUE(WaitUntil([&view] { return !view.IsPaused(); }));
    CloseMainWindow(frame);
}

// What the store holds is read at start-up; a value that is no binding, one that is the menu's, a pad button SDL
// does not know and a number that is no choice read as the game's own, without a word.
TEST(KeyBindingsInGame, BrokenStoredValuesReadAsTheDefaultsQuietly)
{
    const struct {
        const char* key;
        const char* value;
    } stored[] = {
        {"Vexa/Keys/Fire", "MouseRight"},      {"Vexa/Keys/NextGunMode", "Ctrl+"},
        {"Vexa/Keys/Pause2", "Alt+X"},         {"Vexa/Keys/Hud", ""},
        {"Vexa/Keys/Mute", "k"},               {"Vexa/Pad/NextCamera", "nosuchbutton"},
        {"Vexa/Pad/Fire", "b"},                {kFramesPerSecondKey, "45"},
        {kHudSizeKey, "300"},
    };
    for (const auto& entry : stored) {
        wxConfigBase::Get()->Write(entry.key, entry.value);
    }
    TestScene scene;
    CopyBundledScene(scene);
    const MessageBoxCatcher boxes;
    TuTForm* frame = OpenGameWindow();
    KeyBindings expected;
    expected.Of(GameAction::Fire).keys[0] = {InputBinding::Device::Mouse, wxMOUSE_BTN_RIGHT, 0};
    expected.Of(GameAction::Hud).keys[0] = InputBinding{};
    expected.Of(GameAction::Mute).keys[0] = Key('K');
    expected.Of(GameAction::Fire).padButton = *ParsePadButton("b");
    EXPECT_EQ(frame->GetView()->GetKeyBindings(), expected);
    EXPECT_EQ(frame->GetView()->GetFrameCap(), kFrameCapOff);
    EXPECT_EQ(frame->GetView()->GetHudSizePercent(), 100);
    EXPECT_EQ(boxes.Count(), 0);
    CloseMainWindow(frame);
}

using viewtest::ViewHost;

// Capped, the loop sleeps between frames and each tick is a frame's wall time long; what the round records then
// plays back with every checkpoint matched.
TEST(FrameCap, At30ARoundPaints30FramesASecondOnWallTimeAndItsReplayMeetsEveryCheckpoint)
{
    ViewHost host(VEXA_SCENE_DIR, wxSize(200, 150));
    ASSERT_TRUE(host.IsShown());
    TuTFormArea& view = host.View();
    view.SetFrameCap(30);
    const EventLoopRun run = RunEventLoop(view, 4000, [&view] { StartRound(view, 8, 1, kComputerFliesShip0); });
    const double rate = run.paints / run.wallSeconds;
    EXPECT_LE(rate, 32.0) << "the cap holds: " << run.paints << " paints in " << run.wallSeconds << " s";
#ifndef VEXA_SANITIZED_BUILD
    // An instrumented build, beside the soak test, may not draw 30 frames a second at all.
    EXPECT_GE(rate, 28.0) << run.paints << " paints in " << run.wallSeconds << " s";
#endif
    EXPECT_LT(run.idleTurns, 3 * run.paints) << "the loop waits for each frame: " << run.idleTurns << " idle turns, " << run.paints << " paints";
    EXPECT_GE(run.gameSeconds, 0.99 * run.wallSeconds);
    EXPECT_LE(run.gameSeconds, run.wallSeconds + 1e-3);
    {
        const MessageBoxCatcher boxes;
        view.Tick(60.0f);  // the rest of the minute
        ASSERT_EQ(boxes.Count(), 1);
    }

    const TempDir dir;
    const wxString path = wxString::FromUTF8(dir.String()) + "/capped.vexa-replay";
    ASSERT_TRUE(view.SaveReplay(path));
    int checkpoints = -1;
    int missed = -1;
    const MessageBoxCatcher boxes([&](const CaughtBox&) {
        checkpoints = view.GetReplayPlayer().CheckpointsMet();
        missed = view.GetReplayPlayer().CheckpointsMissed();
    });
    ASSERT_EQ(view.WatchReplay(path, GameParameters()), "");
    SendKeyToHandler(view, wxEVT_KEY_DOWN, '5');
    ASSERT_TRUE(WaitUntil([&view] { return !view.IsWatching(); })) << "the replay reaches its end";
    EXPECT_GE(checkpoints, 3);
    EXPECT_EQ(missed, 0);
}

}  // namespace
