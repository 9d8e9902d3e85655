// prg_settings_test.cpp -- the Program Settings dialog: what it shows from the store and when it writes back
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/testing.h>

#include "dialogs/config_store.h"
#include "dialogs/prg_settings.h"
#include "dialogs/sound_controls_page.h"
#include "gui_test_support.h"
#include "settings_dialog_probe.h"
#include "tools/harness/message_box_catcher.h"

namespace {

// The notice after a write: its text, caption, icon and owner; answered with OK.
void ExpectRestartNotice(const MessageBoxCatcher& boxes, wxWindow* owner)
{
    // Fatal, because front() on an empty list would be undefined; it leaves only this helper, and
    // the calling test goes on.
    ASSERT_EQ(boxes.Count(), 1);
    const CaughtBox& box = boxes.Boxes().front();
    EXPECT_EQ(box.message, "Restart for load the changes");
    EXPECT_EQ(box.caption, "Information");
    EXPECT_TRUE(box.style & wxICON_INFORMATION);
    EXPECT_EQ(box.parent, owner);
}

void ClickOkExpectingNotice(wxWindow* dialog)
{
    // The catcher has to exist before the click, since the notice comes up while the click is
    // being handled.
    const MessageBoxCatcher boxes;
    ClickButton(dialog, wxID_OK);
    ExpectRestartNotice(boxes, dialog);
}

wxComboBox* Language(wxWindow* dialog)
{
    return FindControlAs<wxComboBox>(dialog, ID_LANGUAGE);
}

// A chooser that answers as the user would, and remembers that it was asked.
struct FakeChooser {
    std::optional<wxString> answer;
    wxWindow* askedBy = nullptr;

    // The returned function holds `this` and reads `answer` only when it is called, so a test may
    // set the answer at any time before the click, but the FakeChooser must outlive the dialog. An
    // empty optional stands for a chooser the user cancelled.
    DirectoryChooser Chooser()
    {
        return [this](wxWindow* parent) {
            askedBy = parent;
            return answer;
        };
    }
};

class PrgSettingsTest : public testing::Test {
protected:
    // The store is shared by the whole process, so entries left by an earlier test would otherwise
    // show up in the next one.
    void SetUp() override { Store()->DeleteAll(); }

    // Get() makes a new store when none is set. Asking again at each use keeps the tests right
    // after one of them has deleted the current store.
    static wxConfigBase* Store() { return wxConfigBase::Get(); }

    // Opens the dialog as the Program Settings command does and runs `steps` inside it.
    int Open(const std::function<void(PrgSettings*)>& steps)
    {
        // The dialog is on the heap and is released by Destroy() below, as wxWidgets expects of a
        // top-level window. Its second callback only records, so a test can count how often
        // settings were put into effect and with which values.
        auto* dialog = new PrgSettings(nullptr, wxID_ANY, "Settings", m_chooser.Chooser(),
                                       [this](const PlayerSettings& settings) { m_applied.push_back(settings); });
        // The steps end the dialog themselves, with a button, a key or Close(). The result the
        // tests expect is 1 after OK and 0 after Cancel, Escape or the close box.
        const int result = RunModal(dialog, [dialog, steps] { steps(dialog); });
        dialog->Destroy();
        return result;
    }

    FakeChooser m_chooser;
    std::vector<PlayerSettings> m_applied;  // what the dialog put into effect, in order
};

// What the "Sound and controls" page shows.
PlayerSettings ShownPlayerSettings(wxWindow* dialog)
{
    // The mute setting is not read from a control here and keeps its default, so an expected value
    // to compare with must leave it at the default too.
    PlayerSettings shown;
    shown.musicVolume = FindControlAs<wxSlider>(dialog, ID_MUSIC_VOLUME)->GetValue();
    shown.effectsVolume = FindControlAs<wxSlider>(dialog, ID_EFFECTS_VOLUME)->GetValue();
    shown.mouseSensitivity = FindControlAs<wxSlider>(dialog, ID_MOUSE_SENSITIVITY)->GetValue();
    shown.invertPitch = FindControlAs<wxCheckBox>(dialog, ID_INVERT_PITCH)->GetValue();
    return shown;
}

TEST_F(PrgSettingsTest, AnEmptyStoreShowsTheDefaultDirectoryAndEnglishAndOkWritesNothing)
{
    const int result = Open([](PrgSettings* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "Settings");
        EXPECT_EQ(ShownScenePath(dialog), "/usr/share/Vexa");
        EXPECT_EQ(FindControlAs<wxButton>(dialog, ID_CHANGE_PATH)->GetLabel(), "Change Program Path...");
        wxComboBox* language = Language(dialog);
        // Fatal, so that GetString below is not asked for an entry that does not exist; it ends
        // these steps, not the test.
        ASSERT_EQ(language->GetCount(), 2u);
        EXPECT_EQ(language->GetString(0), "English");
        EXPECT_EQ(language->GetString(1), "Spanish");
        EXPECT_EQ(language->GetValue(), "English");

        wxNotebook* pages = FindControlAs<wxNotebook>(dialog, ID_SETTINGS_PAGES);
        ASSERT_EQ(pages->GetPageCount(), 4u);
        EXPECT_EQ(pages->GetPageText(0), "Program");
        EXPECT_EQ(pages->GetPageText(1), "Sound and controls");
        EXPECT_EQ(pages->GetPageText(2), "Keys");
        EXPECT_EQ(pages->GetPageText(3), "Display");
        EXPECT_EQ(pages->GetSelection(), 0);
        EXPECT_EQ(ShownPlayerSettings(dialog), PlayerSettings()) << "full loudness, the rules' steering";
        ClickButton(dialog, wxID_OK);  // an unexpected notice would fail the test
    });
    EXPECT_EQ(result, 1);
    // HasEntry tells a missing key from one that holds the default value: confirming an untouched
    // dialog must not fix today's defaults in the store.
    for (const char* key : {kLanguageKey, kScenePathKey, kMusicVolumeKey, kEffectsVolumeKey, kMutedKey,
                            kMouseSensitivityKey, kInvertPitchKey, kFramesPerSecondKey, kHudSizeKey}) {
        EXPECT_FALSE(Store()->HasEntry(key)) << key;
    }
    // Neither filling the controls at opening nor an OK without a change may call the callback.
    EXPECT_TRUE(m_applied.empty());
}

// Each change of the page is put into effect at once with all of the page's settings; OK stores the changed
// ones under their own keys, without the restart notice, and the next opening shows them.
TEST_F(PrgSettingsTest, SoundAndControlsTakeEffectAtOnceAndOkStoresWhatChanged)
{
    // A value other than the default, so that the first check proves the page is filled from the
    // store.
    Store()->Write(kMusicVolumeKey, 30);
    const int result = Open([this](PrgSettings* dialog) {
        PlayerSettings expected;
        expected.musicVolume = 30;
        EXPECT_EQ(ShownPlayerSettings(dialog), expected);
        MoveSlider(dialog, ID_MUSIC_VOLUME, 0);
        expected.musicVolume = 0;
        // One call for each changed control: 1 after the music slider, then 3 after the
        // sensitivity slider and the check box.
        ASSERT_EQ(m_applied.size(), 1u);
        EXPECT_EQ(m_applied.back(), expected);
        MoveSlider(dialog, ID_MOUSE_SENSITIVITY, 200);
        SetCheckBox(dialog, ID_INVERT_PITCH, true);
        expected.mouseSensitivity = 200;
        expected.invertPitch = true;
        ASSERT_EQ(m_applied.size(), 3u);
        EXPECT_EQ(m_applied.back(), expected);
        ClickButton(dialog, wxID_OK);  // an unexpected notice would fail the test
    });
    EXPECT_EQ(result, 1);
    // The fallback -99 is none of the values expected here, so a missing key cannot pass for a
    // stored 0. That matters for the volume, whose 0 is a real choice.
    EXPECT_EQ(Store()->ReadLong(kMusicVolumeKey, -99), 0);
    EXPECT_EQ(Store()->ReadLong(kMouseSensitivityKey, -99), 200);
    EXPECT_EQ(Store()->ReadLong(kInvertPitchKey, -99), 1);
    // The effects volume is on the page but was not moved, so it gets no key; changing one setting
    // does not store its neighbours.
    for (const char* untouched : {kEffectsVolumeKey, kMutedKey, kLanguageKey, kScenePathKey}) {
        EXPECT_FALSE(Store()->HasEntry(untouched)) << untouched;
    }
    Open([](PrgSettings* dialog) {
        EXPECT_EQ(FindControlAs<wxSlider>(dialog, ID_MOUSE_SENSITIVITY)->GetValue(), 200);
        EXPECT_TRUE(FindControlAs<wxCheckBox>(dialog, ID_INVERT_PITCH)->GetValue());
        ClickButton(dialog, wxID_CANCEL);
    });
}

// Only the language is changed, yet the scene path is written with it, here as the default
// directory that was shown. The language is stored as its index in the list: Spanish is 1.
TEST_F(PrgSettingsTest, SpanishAndOkWritesBothKeysShowsTheNoticeAndIsShownNextTime)
{
    const int result = Open([](PrgSettings* dialog) {
        Language(dialog)->SetValue("Spanish");
        ClickOkExpectingNotice(dialog);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Store()->ReadLong(kLanguageKey, -99), 1);
    EXPECT_EQ(Store()->Read(kScenePathKey, "absent"), "/usr/share/Vexa");

    // What the next start of the program finds in the store.
    const wxFileConfig nextStart(wxTheApp->GetAppName());
    // A second config object reads the file itself, so this passes only if OK has already brought
    // the values to disk and not just into the memory of the current store.
    EXPECT_EQ(nextStart.ReadLong(kLanguageKey, -99), 1);
    EXPECT_EQ(nextStart.Read(kScenePathKey, "absent"), "/usr/share/Vexa");

    // Here OK follows no change, so no notice is expected, although the store holds a language
    // other than the default.
    Open([](PrgSettings* dialog) {
        EXPECT_EQ(Language(dialog)->GetValue(), "Spanish");
        ClickButton(dialog, wxID_OK);
    });
}

// Paths are names, kept as written: a "&" is no mnemonic and a "$" expands no environment variable,
// neither in this run nor at the next start.
TEST_F(PrgSettingsTest, AChosenDirectoryIsShownAndWrittenByOkAsItIs)
{
    for (const char* chosen : {"/tmp/scenes & more", "/srv/$HOME/scene", "/srv/${USER}x/$(pwd)/%HOME%"}) {
        SCOPED_TRACE(chosen);
        // Each path starts from an empty store, so the one from the pass before cannot be mistaken
        // for the new one.
        Store()->DeleteAll();
        m_chooser.answer = chosen;
        Open([this, chosen](PrgSettings* dialog) {
            ClickButton(dialog, ID_CHANGE_PATH);
            EXPECT_EQ(m_chooser.askedBy, dialog);
            EXPECT_EQ(ShownScenePath(dialog), chosen);
            ClickOkExpectingNotice(dialog);
        });
        EXPECT_EQ(ReadGameScenePath().utf8_string(), chosen);
        EXPECT_EQ(ReadStoredSettings().language, 0);

        // Set(nullptr) hands back the current store, which the caller then owns and must delete.
        // The next Get() builds a new one from the file, so the path has to survive being written
        // and parsed again, with its special characters.
        delete wxConfigBase::Set(nullptr);  // the next start reads the file afresh
        EXPECT_EQ(ReadGameScenePath().utf8_string(), chosen);
        Open([chosen](PrgSettings* dialog) {
            EXPECT_EQ(ShownScenePath(dialog).utf8_string(), chosen);
            ClickButton(dialog, wxID_CANCEL);
        });
    }
}

// On both pages; the sound and controls that were put into effect go back to those the dialog opened with.
TEST_F(PrgSettingsTest, CancelAndTheCloseBoxWriteNothingEvenAfterAChange)
{
    struct Case { const char* name; std::function<void(PrgSettings*)> end; };
    const Case cases[] = {
        {"Cancel", [](PrgSettings* dialog) { ClickButton(dialog, wxID_CANCEL); }},
        {"close box", [](PrgSettings* dialog) { dialog->Close(); }},
    };
    m_chooser.answer = "/tmp/new-scene";
    // Stored once for both cases and never changed by them. It differs from the default, so
    // putting back the defaults instead of the opening values would be noticed.
    Store()->Write(kMouseSensitivityKey, 50);
    PlayerSettings opened;
    opened.mouseSensitivity = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store()->Write(kScenePathKey, "/srv/old-scene");
        m_applied.clear();
        const int result = Open([&c](PrgSettings* dialog) {
            ClickButton(dialog, ID_CHANGE_PATH);
            Language(dialog)->SetValue("Spanish");
            MoveSlider(dialog, ID_EFFECTS_VOLUME, 10);
            SetCheckBox(dialog, ID_INVERT_PITCH, true);
            c.end(dialog);
        });
        EXPECT_EQ(result, 0);
        for (const char* key : {kLanguageKey, kEffectsVolumeKey, kInvertPitchKey}) {
            EXPECT_FALSE(Store()->HasEntry(key)) << key;
        }
        // Two calls for the slider and the check box, and a third when the dialog is dismissed.
        // The path and the language take no part in this callback.
        ASSERT_EQ(m_applied.size(), 3u);
        EXPECT_EQ(m_applied.back(), opened) << "the settings the dialog opened with, in effect again";
        Open([](PrgSettings* dialog) {
            EXPECT_EQ(ShownScenePath(dialog), "/srv/old-scene");
            EXPECT_EQ(Language(dialog)->GetValue(), "English");
            ClickButton(dialog, wxID_CANCEL);
        });
    }
    // The list is cleared because the loop left its three entries there; without a change, Cancel
    // must not call the callback at all.
    m_applied.clear();
    Open([](PrgSettings* dialog) { ClickButton(dialog, wxID_CANCEL); });
    EXPECT_TRUE(m_applied.empty()) << "nothing to put back";
}

// Return confirms (with the restart notice after a change) and Escape cancels, through the same
// handlers as a click.
TEST_F(PrgSettingsTest, ReturnConfirmsAndEscapeCancels)
{
    // The language is changed first, because without a change there would be no notice to show
    // that Return went through the OK handler.
    const int confirmed = Open([](PrgSettings* dialog) {
        Language(dialog)->SetValue("Spanish");
        const MessageBoxCatcher boxes;
        PressKeyToEnd(dialog, ID_LANGUAGE, WXK_RETURN);
        ExpectRestartNotice(boxes, dialog);
    });
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(Store()->ReadLong(kLanguageKey, -99), 1);

    // This opening starts from the Spanish stored by the first one. English is chosen and then
    // dropped by Escape, so the index stays 1.
    const int cancelled = Open([](PrgSettings* dialog) {
        Language(dialog)->SetValue("English");
        PressKeyToEnd(dialog, ID_LANGUAGE, WXK_ESCAPE);
    });
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(Store()->ReadLong(kLanguageKey, -99), 1);
}

TEST_F(PrgSettingsTest, ACancelledChooserChangesNothing)
{
    // An empty answer is the user leaving the chooser without a directory. The path shown must
    // stay, and the OK that follows must see no change.
    m_chooser.answer = std::nullopt;
    Open([](PrgSettings* dialog) {
        ClickButton(dialog, ID_CHANGE_PATH);
        EXPECT_EQ(ShownScenePath(dialog), "/usr/share/Vexa");
        ClickButton(dialog, wxID_OK);  // no change, so no notice
    });
    EXPECT_FALSE(Store()->HasEntry(kScenePathKey));
}

// Only the indexes 0 and 1 name a language; a number outside them, or text that is no number, is
// shown as English. OK without a change leaves the entry as it was: a stored "5" shows English and
// is still "5" afterwards, not corrected to 0.
TEST_F(PrgSettingsTest, StoredLanguageIndexChoosesTheShownLanguage)
{
    struct Case { const char* stored; const char* shown; };
    const Case cases[] = {
        {"0", "English"}, {"1", "Spanish"}, {"5", "English"}, {"-1", "English"}, {"2", "English"},
        {"Spanish", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store()->Write(kLanguageKey, c.stored);
        Open([&c](PrgSettings* dialog) {
            EXPECT_EQ(Language(dialog)->GetValue(), c.shown);
            ClickButton(dialog, wxID_OK);
        });
        // Read as text, so that the entry is compared exactly as it was written, including the one
        // that is no number.
        EXPECT_EQ(Store()->Read(kLanguageKey, "absent"), c.stored);
    }
}

// The typed text is compared with the whole name, ignoring case and the spaces around it: "
// SPANISH  " gives 1, while "Span" is only a part of the name and gives 0.
TEST_F(PrgSettingsTest, TypedLanguageTextCountsWhenItNamesAChoiceElseEnglish)
{
    struct Case { const char* typed; long written; };
    const Case cases[] = {
        {"Spanish", 1}, {"spanish", 1}, {" SPANISH  ", 1}, {"English", 0}, {"Klingon", 0}, {"Span", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starting from 1 makes a written 0 visible as a change. The first case types the name
        // already shown and still expects the notice, so it is the edit that counts, not a
        // different value.
        Store()->Write(kLanguageKey, 1);
        Open([&c](PrgSettings* dialog) {
            Language(dialog)->SetValue(c.typed);
            ClickOkExpectingNotice(dialog);
        });
        EXPECT_EQ(Store()->ReadLong(kLanguageKey, -99), c.written);
    }
}

}  // namespace
