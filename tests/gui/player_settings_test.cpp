// player_settings_test.cpp -- the player's sound and controls in the real game: the volumes and M heard on SDL's
// disk device, the settings page in effect at once, put back by Cancel and kept across a restart
#include "app/tu_t_form.h"
#include "dialogs/config_store.h"
#include "dialogs/prg_settings.h"
#include "dialogs/sound_controls_page.h"
#include "tests/gui/game_session.h"
#include "tests/gui/keyboard.h"
#include "tests/gui/pointer.h"
#include "tests/gui/settings_dialog_probe.h"
#include "tests/headless/audio_test_support.h"
#include "view/hud.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using audio_test::kBytesPerSecond;

// The music of these tests: one level, so that the recording shows it as that level exactly, and anything
// else as an effect played over it.
constexpr int16_t kMusicLevel = 1000;

// A copy of the bundled scene on SDL's disk device, whose music is kMusicLevel throughout and whose only effect
// is the shot: a hit or an explosion that follows a shot cannot sound after its trigger is let go.
class RecordedGame {
public:
    RecordedGame()
    {
        CopyBundledScene(m_scene);
        const std::filesystem::path dir(m_scene.Path().utf8_string());
        std::ofstream(dir / "music_game.wav", std::ios::binary)
            << audio_test::MixerWav(std::vector<int16_t>(4410, kMusicLevel));
        std::filesystem::remove(dir / "sfx_hit.wav");
        std::filesystem::remove(dir / "sfx_explode.wav");
        m_frame = OpenGameWindow();
    }
    ~RecordedGame() { CloseMainWindow(m_frame); }
    RecordedGame(const RecordedGame&) = delete;
    RecordedGame& operator=(const RecordedGame&) = delete;

    TuTForm& Frame() { return *m_frame; }
    Ship& Player() { return m_frame->GetView()->GetShip(0); }

    // Holds the trigger until a bolt has left the guns, or lets it go.
    void Fire(bool held)
    {
        Player().SetTrigger(held ? 1 : 0);
        if (held) {
            EXPECT_TRUE(WaitUntil([this] { return Player().GetLaser(0)->IsInFlight(); })) << "no shot";
        }
    }

    // The samples the device plays from 0.4 s from now, for `seconds`: long enough after any change for the
    // mixer's buffers to hold only what follows it, and for a shot (0.2 s) to end.
    std::vector<int16_t> Record(double seconds)
    {
        const size_t from = WaitForMore(kBytesPerSecond * 4 / 10);
        const size_t to = WaitForMore(static_cast<size_t>(seconds * kBytesPerSecond));
        const std::vector<int16_t> all = m_disk.Recorded();
        return std::vector<int16_t>(all.begin() + static_cast<long>(from / 2), all.begin() + static_cast<long>(to / 2));
    }

private:
    size_t WaitForMore(size_t bytes)
    {
        const size_t target = m_disk.RecordedBytes() + bytes;
        EXPECT_TRUE(WaitUntil([this, target] { return m_disk.RecordedBytes() >= target; }))
            << "the disk device records nothing";
        return m_disk.RecordedBytes();
    }

    audio_test::DiskAudio m_disk;  // before the main window opens the mixer
    TestScene m_scene;
    TuTForm* m_frame = nullptr;
};

// How a stretch of the recording sounds: the music level and nothing else; silence; or effects over it.
bool OnlyTheLevel(const std::vector<int16_t>& samples, int16_t level)
{
    return !samples.empty() && std::all_of(samples.begin(), samples.end(), [level](int16_t s) { return s == level; });
}

bool EffectsOver(const std::vector<int16_t>& samples, int16_t level)
{
    return std::any_of(samples.begin(), samples.end(), [level](int16_t s) { return std::abs(s - level) > 3000; });
}

TEST(PlayerSettingsSound, EachVolumeAtZeroSilencesItsOwnSoundOnly)
{
    const struct {
        const char* what;
        int music;
        int effects;
    } cases[] = {{"music at 0 %", 0, 100}, {"effects at 0 %", 100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedGame game;
        PlayerSettings settings;
        settings.musicVolume = c.music;
        settings.effectsVolume = c.effects;
        game.Frame().ApplyPlayerSettings(settings);
        const int16_t music = c.music == 0 ? 0 : kMusicLevel;

        EXPECT_TRUE(OnlyTheLevel(game.Record(0.25), music)) << "before any shot, the music alone";
        game.Fire(true);
        const std::vector<int16_t> firing = game.Record(0.5);
        game.Fire(false);
        if (c.effects == 0) {
            EXPECT_TRUE(OnlyTheLevel(firing, music)) << "the shots are silent and the music goes on";
        } else {
            EXPECT_TRUE(EffectsOver(firing, music)) << "the shots are heard";
        }
    }
}

// M on the real keyboard silences the music and the shots at once, says so on the HUD and is kept; M again
// brings both back as they were.
TEST(PlayerSettingsSound, MSilencesEverySoundAndMAgainBringsItBack)
{
    RecordedGame game;
    TuTFormArea* view = game.Frame().GetView();
    // Keys reach the window under the pointer on a display without a window manager.
    ASSERT_TRUE(MovePointerTo(view->GetScreenPosition() + view->GetClientSize() / 2));
    view->SetFocus();
    ASSERT_TRUE(WaitUntil([view] { return wxWindow::FindFocus() == view; }));
    game.Fire(true);

    TypeOnKeyboard('M');
    ASSERT_TRUE(WaitUntil([view] { return view->IsMuted(); }));
    EXPECT_TRUE(OnlyTheLevel(game.Record(0.25), 0)) << "neither the music nor the shots are heard";
    EXPECT_EQ(MakeHudTexts(ReadHudFacts(*view)).muted, "Muted");
    EXPECT_TRUE(ReadPlayerSettings().muted) << "kept for the next start";

    TypeOnKeyboard('M');
    ASSERT_TRUE(WaitUntil([view] { return !view->IsMuted(); }));
    EXPECT_TRUE(EffectsOver(game.Record(0.5), kMusicLevel)) << "the shots are heard again";
    game.Fire(false);
    EXPECT_TRUE(OnlyTheLevel(game.Record(0.25), kMusicLevel)) << "the music is heard again, as loud as before";
    EXPECT_EQ(MakeHudTexts(ReadHudFacts(*view)).muted, "");
    EXPECT_FALSE(ReadPlayerSettings().muted);
}

void ExpectInEffect(TuTForm* frame, const PlayerSettings& expected)
{
    EXPECT_EQ(frame->GetPlayerSettings(), expected);
    const SteeringFeel& feel = frame->GetView()->GetSteeringFeel();
    EXPECT_EQ(feel.sensitivity, expected.mouseSensitivity / 100.0f);
    EXPECT_EQ(feel.invertPitch, expected.invertPitch);
    EXPECT_EQ(frame->GetView()->IsMuted(), expected.muted);
}

// The page changes the running game at once; Cancel puts it back; OK keeps it, and with M it is what the game
// starts with next time, read afresh from the store's file in the test's private home.
TEST(PlayerSettingsControls, ThePageActsAtOnceCancelPutsItBackAndTheSettingsSurviveARestart)
{
    TestScene scene;
    CopyBundledScene(scene);
    TuTForm* frame = OpenGameWindow();
    ExpectInEffect(frame, PlayerSettings());

    PlayerSettings chosen;
    chosen.musicVolume = 40;
    chosen.effectsVolume = 60;
    chosen.mouseSensitivity = 200;
    chosen.invertPitch = true;
    bool cancel = true;
    RunShownDialog<PrgSettings> settings([frame, &chosen, &cancel](PrgSettings* dialog) {
        MoveSlider(dialog, ID_MUSIC_VOLUME, chosen.musicVolume);
        MoveSlider(dialog, ID_EFFECTS_VOLUME, chosen.effectsVolume);
        MoveSlider(dialog, ID_MOUSE_SENSITIVITY, chosen.mouseSensitivity);
        SetCheckBox(dialog, ID_INVERT_PITCH, chosen.invertPitch);
        ExpectInEffect(frame, chosen);
        ClickButton(dialog, cancel ? wxID_CANCEL : wxID_OK);
    });
    Command(frame, ID_PROGRAM_SETTINGS);
    ExpectInEffect(frame, PlayerSettings());
    cancel = false;
    Command(frame, ID_PROGRAM_SETTINGS);
    ASSERT_EQ(settings.ShownCount(), 2);
    ExpectInEffect(frame, chosen);

    // M through the view's key handler, as the toolkit delivers it.
    PressKeyToHandler(*frame->GetView(), 'M');
    chosen.muted = true;
    ExpectInEffect(frame, chosen);

    const wxFileConfig saved(wxTheApp->GetAppName());  // what is in the file already
    EXPECT_EQ(saved.ReadLong(kMouseSensitivityKey, -1), 200);
    EXPECT_EQ(saved.ReadLong(kMutedKey, -1), 1);

    CloseMainWindow(frame);
    delete wxConfigBase::Set(nullptr);  // the next start reads the file afresh
    frame = OpenGameWindow();
    ExpectInEffect(frame, chosen);
    CloseMainWindow(frame);
}

}  // namespace
