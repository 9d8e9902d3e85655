// prg_settings_test.cpp -- the Program Settings dialog: what it shows from the store and when it writes back
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include "dialogs/config_store.h"
#include "dialogs/prg_settings.h"
#include "gui_test_support.h"
#include "tools/harness/message_box_catcher.h"

namespace {

// The notice after a write: its text, caption, icon and owner; answered with OK.
void ExpectRestartNotice(const MessageBoxCatcher& boxes, wxWindow* owner)
{
    ASSERT_EQ(boxes.Count(), 1);
    const CaughtBox& box = boxes.Boxes().front();
    EXPECT_EQ(box.message, "Restart for load the changes");
    EXPECT_EQ(box.caption, "Information");
    EXPECT_TRUE(box.style & wxICON_INFORMATION);
    EXPECT_EQ(box.parent, owner);
}

void ClickOkExpectingNotice(wxWindow* dialog)
{
    const MessageBoxCatcher boxes;
    ClickButton(dialog, wxID_OK);
    ExpectRestartNotice(boxes, dialog);
}

wxComboBox* Language(wxWindow* dialog)
{
    return FindControlAs<wxComboBox>(dialog, ID_LANGUAGE);
}

// The directory label is the only static text other than "Language:".
wxString ShownPath(wxWindow* dialog)
{
    for (wxWindow* child : dialog->GetChildren()) {
        auto* text = dynamic_cast<wxStaticText*>(child);
        if (text && text->GetLabelText() != "Language:") {
            return text->GetLabelText();
        }
    }
    ADD_FAILURE() << "no directory label";
    return wxString();
}

// A chooser that answers as the user would, and remembers that it was asked.
struct FakeChooser {
    std::optional<wxString> answer;
    wxWindow* askedBy = nullptr;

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
    void SetUp() override { Store()->DeleteAll(); }

    static wxConfigBase* Store() { return wxConfigBase::Get(); }

    // Opens the dialog as the Program Settings command does and runs `steps` inside it.
    int Open(const std::function<void(PrgSettings*)>& steps)
    {
        auto* dialog = new PrgSettings(nullptr, wxID_ANY, "Settings", m_chooser.Chooser());
        const int result = RunModal(dialog, [dialog, steps] { steps(dialog); });
        dialog->Destroy();
        return result;
    }

    FakeChooser m_chooser;
};

TEST_F(PrgSettingsTest, AnEmptyStoreShowsTheDefaultDirectoryAndEnglishAndOkWritesNothing)
{
    const int result = Open([](PrgSettings* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "Settings");
        EXPECT_EQ(ShownPath(dialog), "/usr/share/Vexa");
        EXPECT_EQ(FindControlAs<wxButton>(dialog, ID_CHANGE_PATH)->GetLabel(), "Change Program Path...");
        wxComboBox* language = Language(dialog);
        ASSERT_EQ(language->GetCount(), 2u);
        EXPECT_EQ(language->GetString(0), "English");
        EXPECT_EQ(language->GetString(1), "Spanish");
        EXPECT_EQ(language->GetValue(), "English");
        ClickButton(dialog, wxID_OK);  // an unexpected notice would fail the test
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(Store()->HasEntry(kLanguageKey));
    EXPECT_FALSE(Store()->HasEntry(kScenePathKey));
}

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
    EXPECT_EQ(nextStart.ReadLong(kLanguageKey, -99), 1);
    EXPECT_EQ(nextStart.Read(kScenePathKey, "absent"), "/usr/share/Vexa");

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
        Store()->DeleteAll();
        m_chooser.answer = chosen;
        Open([this, chosen](PrgSettings* dialog) {
            ClickButton(dialog, ID_CHANGE_PATH);
            EXPECT_EQ(m_chooser.askedBy, dialog);
            EXPECT_EQ(ShownPath(dialog), chosen);
            ClickOkExpectingNotice(dialog);
        });
        EXPECT_EQ(ReadGameScenePath().utf8_string(), chosen);
        EXPECT_EQ(ReadStoredSettings().language, 0);

        delete wxConfigBase::Set(nullptr);  // the next start reads the file afresh
        EXPECT_EQ(ReadGameScenePath().utf8_string(), chosen);
        Open([chosen](PrgSettings* dialog) {
            EXPECT_EQ(ShownPath(dialog).utf8_string(), chosen);
            ClickButton(dialog, wxID_CANCEL);
        });
    }
}

TEST_F(PrgSettingsTest, CancelAndTheCloseBoxWriteNothingEvenAfterAChange)
{
    struct Case { const char* name; std::function<void(PrgSettings*)> end; };
    const Case cases[] = {
        {"Cancel", [](PrgSettings* dialog) { ClickButton(dialog, wxID_CANCEL); }},
        {"close box", [](PrgSettings* dialog) { dialog->Close(); }},
    };
    m_chooser.answer = "/tmp/new-scene";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store()->Write(kScenePathKey, "/srv/old-scene");
        const int result = Open([&c](PrgSettings* dialog) {
            ClickButton(dialog, ID_CHANGE_PATH);
            Language(dialog)->SetValue("Spanish");
            c.end(dialog);
        });
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(Store()->HasEntry(kLanguageKey));
        Open([](PrgSettings* dialog) {
            EXPECT_EQ(ShownPath(dialog), "/srv/old-scene");
            EXPECT_EQ(Language(dialog)->GetValue(), "English");
            ClickButton(dialog, wxID_CANCEL);
        });
    }
}

// Return confirms (with the restart notice after a change) and Escape cancels, through the same
// handlers as a click.
TEST_F(PrgSettingsTest, ReturnConfirmsAndEscapeCancels)
{
    const int confirmed = Open([](PrgSettings* dialog) {
        Language(dialog)->SetValue("Spanish");
        const MessageBoxCatcher boxes;
        PressKeyToEnd(dialog, ID_LANGUAGE, WXK_RETURN);
        ExpectRestartNotice(boxes, dialog);
    });
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(Store()->ReadLong(kLanguageKey, -99), 1);

    const int cancelled = Open([](PrgSettings* dialog) {
        Language(dialog)->SetValue("English");
        PressKeyToEnd(dialog, ID_LANGUAGE, WXK_ESCAPE);
    });
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(Store()->ReadLong(kLanguageKey, -99), 1);
}

TEST_F(PrgSettingsTest, ACancelledChooserChangesNothing)
{
    m_chooser.answer = std::nullopt;
    Open([](PrgSettings* dialog) {
        ClickButton(dialog, ID_CHANGE_PATH);
        EXPECT_EQ(ShownPath(dialog), "/usr/share/Vexa");
        ClickButton(dialog, wxID_OK);  // no change, so no notice
    });
    EXPECT_FALSE(Store()->HasEntry(kScenePathKey));
}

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
        EXPECT_EQ(Store()->Read(kLanguageKey, "absent"), c.stored);
    }
}

TEST_F(PrgSettingsTest, TypedLanguageTextCountsWhenItNamesAChoiceElseEnglish)
{
    struct Case { const char* typed; long written; };
    const Case cases[] = {
        {"Spanish", 1}, {"spanish", 1}, {" SPANISH  ", 1}, {"English", 0}, {"Klingon", 0}, {"Span", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Store()->Write(kLanguageKey, 1);
        Open([&c](PrgSettings* dialog) {
            Language(dialog)->SetValue(c.typed);
            ClickOkExpectingNotice(dialog);
        });
        EXPECT_EQ(Store()->ReadLong(kLanguageKey, -99), c.written);
    }
}

}  // namespace
