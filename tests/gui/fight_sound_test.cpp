// fight_sound_test.cpp -- the real game on the bundled scene without its music, heard on SDL's disk driver:
// quiet while nobody fires, the player's shots once the trigger is held
#include "app/tu_t_form.h"
#include "tests/gui/game_session.h"
#include "tests/headless/audio_test_support.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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

}  // namespace
