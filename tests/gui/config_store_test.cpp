// config_store_test.cpp -- a corrupt or unreadable configuration file: the program starts with the defaults,
// shows no message about it and does not crash
#include "app/my_app.h"
#include "app/tu_t_form.h"
#include "dialogs/config_store.h"
#include "dialogs/prg_settings.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/settings_dialog_probe.h"
#include "tools/harness/message_box_catcher.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/fileconf.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The error boxes of a scene directory that is missing or incomplete (the defaults name the installed scene,
// which this machine may lack) are the only boxes; a complaint about the configuration file would be another.
void ExpectSceneBoxesOnly(const MessageBoxCatcher& boxes)
{
    for (const CaughtBox& box : boxes.Boxes()) {
        const bool sceneBox = box.message == "Open failed" &&
                              (box.caption == "param.txt not found" || box.caption == "Fatal error");
        EXPECT_TRUE(sceneBox) << "box \"" << box.caption.utf8_string() << "\": " << box.message.utf8_string();
    }
}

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
public:
    const fs::path& Path() const { return m_path; }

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
    EXPECT_EQ(ShownScenePath(&dialog), "/usr/share/Vexa");
    auto* language = dynamic_cast<wxComboBox*>(wxWindow::FindWindowById(10000, &dialog));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->GetValue(), "English");
}

// Boxes of the toolkit's log would show at idle time; any box the test does not expect fails it.
void LetIdleBoxesShow() { RunLoopFor(std::chrono::milliseconds(300)); }

TEST(ConfigStoreTest, SpoiledStoreGivesTheDefaultsWithoutAMessage)
{
    const SpoiledCase cases[] = {
        {"lines that are no entries",
         [](const fs::path& p) {
             WriteFile(p, "[Vexa/MainWindow\nScenePath\n=/nowhere\n[Vexa/MainWindow]\nLanguage=\xff\xfe\n"
                          "Language=one\n[]\n[[[\n");
         }},
        {"the player's settings out of range or of another type",
         [](const fs::path& p) {
             WriteFile(p, "[Vexa/Sound]\nMusicVolume=loud\nEffectsVolume=1000\nMuted=yes\n[Vexa/Controls]\n"
                          "MouseSensitivity=-5\nInvertPitch=0.5\n[Vexa/Sound/MusicVolume]\n");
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
        const MessageBoxCatcher boxes;
        TuTForm* frame = OpenMainWindow();
        if (getuid() != 0 || std::string(c.name) != "a file without read permission") {
            EXPECT_EQ(frame->GetScenePath(), "/usr/share/Vexa/scene1");
            EXPECT_EQ(frame->GetPlayerSettings(), PlayerSettings());
            ExpectSettingsDefaults();
        }
        LetIdleBoxesShow();
        CloseMainWindow(frame);
        ExpectSceneBoxesOnly(boxes);
    }
}

std::set<std::string> NamesIn(const fs::path& directory)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// With a directory in place of the store's file, a change in the settings dialog shows its restart
// notice and nothing else; the values hold for this run, and neither the save nor the one at exit
// leaves a temporary file beside the store.
TEST(ConfigStoreTest, AStoreThatCannotBeWrittenTakesTheSettingsQuietlyAndLeavesNoFile)
{
    SpoiledStore store([](const fs::path& p) { fs::create_directory(p); });
    const std::set<std::string> before = NamesIn(store.Path().parent_path());

    auto* dialog = new PrgSettings(nullptr, wxID_ANY, "Settings");
    const int result = RunModal(dialog, [dialog] {
        FindControlAs<wxComboBox>(dialog, ID_LANGUAGE)->SetValue("Spanish");
        const MessageBoxCatcher boxes;
        ClickButton(dialog, wxID_OK);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Boxes().front().message, "Restart for load the changes");
    });
    dialog->Destroy();
    EXPECT_EQ(result, 1);
    LetIdleBoxesShow();
    EXPECT_EQ(ReadStoredSettings().language, 1) << "kept for this run";

    delete wxConfigBase::Set(nullptr);  // what the end of the program does with the store
    LetIdleBoxesShow();
    EXPECT_EQ(NamesIn(store.Path().parent_path()), before);
    EXPECT_TRUE(fs::is_directory(store.Path()));
}

// While it lives, the store is made afresh where it cannot be saved: in a home that does not exist, or
// (when `home` is empty) in the usual home on a "full disk", a file size limit of 0 that holds for root
// too. Afterwards the usual home, limit and store are back.
class UnsavableStore {
public:
    explicit UnsavableStore(const std::string& home)
        : m_home(std::getenv("HOME")), m_previousStore(wxConfigBase::Set(nullptr))
    {
        if (m_previousStore) {
            m_previousStore->Flush();
        }
        getrlimit(RLIMIT_FSIZE, &m_limit);
        if (!home.empty()) {
            setenv("HOME", home.c_str(), 1);
            return;
        }
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        rlimit full = m_limit;
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
    }

    ~UnsavableStore()
    {
        delete wxConfigBase::Set(m_previousStore.release());
        setrlimit(RLIMIT_FSIZE, &m_limit);
        if (m_previousSignal) {
            std::signal(SIGXFSZ, *m_previousSignal);
        }
        setenv("HOME", m_home.c_str(), 1);
    }

    UnsavableStore(const UnsavableStore&) = delete;
    UnsavableStore& operator=(const UnsavableStore&) = delete;

private:
    std::string m_home;
    std::unique_ptr<wxConfigBase> m_previousStore;
    rlimit m_limit{};
    std::optional<void (*)(int)> m_previousSignal;
};

// A store that cannot be saved takes a change from the settings dialog for this run, and neither the
// save nor the store's own save at exit says anything: the toolkit's log would show it in a box at idle
// time, which fails the test.
TEST(ConfigStoreTest, AStoreThatCannotBeSavedSaysNothingThenOrAtExit)
{
    const struct {
        const char* name;
        std::string home;
    } cases[] = {
        {"a home that does not exist", "/nonexistent"},
        {"a full disk", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UnsavableStore store(c.home);
        WriteStoredSettings({"/elsewhere", 1});
        EXPECT_EQ(ReadStoredSettings().language, 1) << "kept for this run";
        PlayerSettings muted;
        muted.muted = true;
        WritePlayerSettings(muted, PlayerSettings());
        EXPECT_TRUE(ReadPlayerSettings().muted) << "kept for this run";
        delete wxConfigBase::Set(nullptr);  // what the end of the program does with the store
        LetIdleBoxesShow();
    }
}

// Each of the player's settings reads as its default, without a box, when its stored text is not a whole number
// within its range; the ends of the range are read as they are.
TEST(ConfigStoreTest, PlayerSettingsOutsideTheirRangeOrOfAnotherTypeReadAsTheirDefaults)
{
    struct Case {
        const char* key;
        const char* stored;
        int read;
    };
    const Case cases[] = {
        {kMusicVolumeKey, "0", 0}, {kMusicVolumeKey, "100", 100}, {kMusicVolumeKey, " 40 ", 40},
        {kMusicVolumeKey, "101", 100}, {kMusicVolumeKey, "-1", 100}, {kMusicVolumeKey, "50.5", 100},
        {kMusicVolumeKey, "50%", 100}, {kMusicVolumeKey, "loud", 100}, {kMusicVolumeKey, "", 100},
        {kMusicVolumeKey, "0x20", 100}, {kMusicVolumeKey, "99999999999999999999", 100},
        {kEffectsVolumeKey, "0", 0}, {kEffectsVolumeKey, "1e2", 100}, {kEffectsVolumeKey, "-2147483649", 100},
        {kMouseSensitivityKey, "25", 25}, {kMouseSensitivityKey, "400", 400}, {kMouseSensitivityKey, "24", 100},
        {kMouseSensitivityKey, "401", 100}, {kMouseSensitivityKey, "0", 100},
        {kInvertPitchKey, "1", 1}, {kInvertPitchKey, "0", 0}, {kInvertPitchKey, "2", 0}, {kInvertPitchKey, "true", 0},
        {kMutedKey, "1", 1}, {kMutedKey, "-1", 0}, {kMutedKey, "yes", 0},
    };
    const auto field = [](const PlayerSettings& s, const std::string& key) {
        if (key == kMusicVolumeKey) {
            return s.musicVolume;
        }
        if (key == kEffectsVolumeKey) {
            return s.effectsVolume;
        }
        if (key == kMouseSensitivityKey) {
            return s.mouseSensitivity;
        }
        return static_cast<int>(key == kInvertPitchKey ? s.invertPitch : s.muted);
    };
    const MessageBoxCatcher boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        wxConfigBase::Get()->DeleteAll();
        wxConfigBase::Get()->Write(c.key, wxString(c.stored));
        EXPECT_EQ(field(ReadPlayerSettings(), c.key), c.read);
    }
    LetIdleBoxesShow();
    EXPECT_EQ(boxes.Count(), 0);
}

}  // namespace
