// fight_sound_test.cpp -- the real game on the bundled scene without its music, heard on SDL's disk driver:
// quiet while nobody fires, the player's shots once the trigger is held; sound files that cannot be opened
#include "app/audio_mixer.h"
#include "app/tu_t_form.h"
#include "tests/gui/game_session.h"
#include "tests/gui/keyboard.h"
#include "tests/headless/audio_test_support.h"
#include "tools/harness/message_box_catcher.h"
#include "tools/harness/round_start.h"
#include "view/tu_t_form_area.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using audio_test::kBytesPerSecond;
using audio_test::Loudness;

TEST(FightSound, QuietUntilThePlayerFiresThenHisShotsAreHeard)
{
    audio_test::DiskAudio disk;  // before the main window opens the mixer
    TestScene scene;
    CopyBundledScene(scene);
    std::filesystem::remove(scene.Path().utf8_string() + "/music_game.wav");
    TuTForm* frame = OpenGameWindow();
    Ship& player = frame->GetView()->GetShip(0);

    // Before a New Game no pilot fires: the idle loop ticks and paints a quarter of a second of quiet.
    const auto recorded = [&disk](size_t bytes) { return [&disk, bytes] { return disk.RecordedBytes() >= bytes; }; };
    ASSERT_TRUE(WaitUntil(recorded(disk.RecordedBytes() + kBytesPerSecond / 4))) << "the disk driver records nothing";
    const size_t quietBytes = disk.RecordedBytes();

    player.SetTrigger(1);
    EXPECT_TRUE(WaitUntil([&player] { return player.GetLaser(0)->IsInFlight(); })) << "no shot";
    ASSERT_TRUE(WaitUntil(recorded(disk.RecordedBytes() + kBytesPerSecond / 2)));
    player.SetTrigger(0);
    CloseMainWindow(frame);

    const std::vector<int16_t> played = disk.Recorded();
    const size_t quiet = quietBytes / sizeof(int16_t);
    ASSERT_GT(played.size(), quiet);
    EXPECT_EQ(Loudness(played, 0, 0, quiet) + Loudness(played, 1, 0, quiet), 0.0) << "sound before any shot";
    const int loudest = *std::max_element(played.begin() + quiet, played.end());
    EXPECT_GT(loudest, 4000) << "the shots were not heard";
}

int VoicesWhere(int (*state)(int))
{
    int count = 0;
    for (int v = 0; v < AudioMixer::kVoiceCount; ++v) {
        count += state(AudioMixer::kFirstVoice + v) != 0 ? 1 : 0;
    }
    return count;
}

TEST(FightSound, PTheKeyHoldsTheShotsSoundsWhereTheyAreUntilTheRoundResumes)
{
    audio_test::DiskAudio disk;
    TestScene scene;
    CopyBundledScene(scene);
    TuTForm* frame = OpenGameWindow();
    TuTFormArea& view = *frame->GetView();
    StartRound(view, 4, kFirstOfferedMinutes);
    view.GetShip(0).SetTrigger(1);
    ASSERT_TRUE(WaitUntil([] { return VoicesWhere(Mix_Playing) > 0; })) << "no shot heard";
    view.GetShip(0).SetTrigger(0);

    PressKeyToHandler(view, 'P');
    ASSERT_TRUE(view.IsPaused());
    EXPECT_GT(VoicesWhere(Mix_Paused), 0) << "the shots' sounds wait";
    PressKeyToHandler(view, 'P');
    EXPECT_EQ(VoicesWhere(Mix_Paused), 0) << "and go on";
    CloseMainWindow(frame);
}

// Music and effect files that are there but cannot be opened show no box, also at idle time, when the toolkit's
// log would show its own.
TEST(FightSound, SoundFilesThatCannotBeOpenedShowNoBox)
{
    const MessageBoxCatcher boxes;
    TestScene scene;
    const std::filesystem::path dir(scene.Path().utf8_string());
    for (const char* name : {"music_game.wav", "sfx_laser.wav"}) {
        std::ofstream(dir / name, std::ios::binary) << audio_test::MixerWav(std::vector<int16_t>(64, 1000));
    }
    TuTForm* frame = nullptr;
    {
        const audio_test::UnopenableFiles unopenable({dir / "music_game.wav", dir / "sfx_laser.wav"});
        frame = OpenMainWindow();
    }
    RunLoopFor(std::chrono::milliseconds(300));
    EXPECT_EQ(boxes.Count(), 0);
    CloseMainWindow(frame);
}

}  // namespace
