// config_store_test.cpp -- a corrupt or unreadable configuration file: the program starts with the defaults,
// shows no message about it and does not crash
#include "app/my_app.h"
#include "app/tu_t_form.h"
#include "dialogs/prg_settings.h"
#include "tests/gui/main_window_fixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// Answers the error boxes of a scene directory that is missing or incomplete (the defaults name the
// installed scene, which this machine may lack) and fails on any other box, such as a complaint
// about the configuration file.
class SceneBoxesOnly : public wxModalDialogHook {
public:
    SceneBoxesOnly() { Register(); }
    ~SceneBoxesOnly() override { Unregister(); }
    SceneBoxesOnly(const SceneBoxesOnly&) = delete;
    SceneBoxesOnly& operator=(const SceneBoxesOnly&) = delete;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (box == nullptr) {
            return wxID_NONE;
        }
        const bool sceneBox = box->GetMessage() == "Open failed" &&
                              (box->GetCaption() == "param.txt not found" || box->GetCaption() == "Fatal error");
        EXPECT_TRUE(sceneBox) << "box \"" << box->GetCaption().utf8_string() << "\": "
                              << box->GetMessage().utf8_string();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// While it lives, the store is read afresh from a file that the case has spoiled; afterwards the
// file and the store the other tests use are back.
class SpoiledStore {
public:
    explicit SpoiledStore(const std::function<void(const fs::path&)>& spoil)
        : m_path(wxFileConfig::GetLocalFileName(wxTheApp->GetAppName()).utf8_string()),
          m_previousStore(wxConfigBase::Set(nullptr))
    {
        if (m_previousStore) {
            m_previousStore->Flush();
        }
        if (fs::is_regular_file(m_path)) {
            fs::rename(m_path, Backup());
        }
        spoil(m_path);
    }

    ~SpoiledStore()
    {
        delete wxConfigBase::Set(m_previousStore.release());
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_path);
        if (fs::exists(Backup())) {
            fs::rename(Backup(), m_path);
        }
    }

    SpoiledStore(const SpoiledStore&) = delete;
    SpoiledStore& operator=(const SpoiledStore&) = delete;

private:
    fs::path Backup() const { return m_path.string() + ".kept"; }

    fs::path m_path;
    std::unique_ptr<wxConfigBase> m_previousStore;
};

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string BinaryGarbage()
{
    std::mt19937 random(7);
    std::string bytes(4096, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

struct SpoiledCase {
    const char* name;
    std::function<void(const fs::path&)> spoil;
};

// The text of the settings dialog's directory label and language box, read without showing it.
void ExpectSettingsDefaults()
{
    PrgSettings dialog(nullptr, -1, "Settings");
    wxString path;
    for (wxWindow* child : dialog.GetChildren()) {
        auto* text = dynamic_cast<wxStaticText*>(child);
        if (text && text->GetLabelText() != "Language:") {
            path = text->GetLabelText();
        }
    }
    EXPECT_EQ(path, "/usr/share/Vexa");
    auto* language = dynamic_cast<wxComboBox*>(wxWindow::FindWindowById(10000, &dialog));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->GetValue(), "English");
}

TEST(ConfigStoreTest, SpoiledStoreGivesTheDefaultsWithoutAMessage)
{
    const SpoiledCase cases[] = {
        {"lines that are no entries",
         [](const fs::path& p) {
             WriteFile(p, "[Vexa/MainWindow\nScenePath\n=/nowhere\n[Vexa/MainWindow]\nLanguage=\xff\xfe\n"
                          "Language=one\n[]\n[[[\n");
         }},
        {"binary garbage", [](const fs::path& p) { WriteFile(p, BinaryGarbage()); }},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
        // As root the file can still be read; then the case checks only that nothing breaks.
        {"a file without read permission",
         [](const fs::path& p) {
             WriteFile(p, "[Vexa/MainWindow]\nScenePath=/nowhere\n");
             fs::permissions(p, fs::perms::none);
         }},
    };
    for (const SpoiledCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpoiledStore store(c.spoil);
        SceneBoxesOnly sceneBoxes;
        TuTForm* frame = OpenMainWindow();
        if (getuid() != 0 || std::string(c.name) != "a file without read permission") {
            EXPECT_EQ(frame->GetScenePath(), "/usr/share/Vexa/scene1");
            ExpectSettingsDefaults();
        }
        // Boxes of the toolkit's log would show now, at idle time.
        const wxStopWatch clock;
        WaitUntil([&clock] { return clock.Time() > 300; });
        CloseMainWindow(frame);
    }
}

}  // namespace
