// sound_effects_test.cpp -- the fight's effects on SDL's disk driver: heard when near, silent when far,
// panned by side, and the nearest kept when there are more sounds than voices
#include "app/audio_mixer.h"
#include "app/looped_music.h"
#include "app/sound_effects.h"
#include "sim/vec_math.h"
#include "tests/headless/audio_test_support.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using audio_test::DiskAudio;
using audio_test::kBytesPerSecond;
using audio_test::Loudness;
using audio_test::MixerWav;

constexpr int kListenerShip = 0;
constexpr size_t kShotFrames = AudioMixer::kRate / 4;  // a quarter-second test shot

// A steady level in both channels: a mix of such shots adds up to a level that can be read back.
std::vector<int16_t> SteadyShot(int16_t level) { return std::vector<int16_t>(2 * kShotFrames, level); }

// The driver's bytes for a span of play.
constexpr size_t BytesOf(double seconds)
{
    return static_cast<size_t>(seconds * AudioMixer::kRate) * 2 * sizeof(int16_t);
}

// A scene directory without music whose laser effect is the steady shot, with the mixer open on it.
class EffectsOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        m_disk.Write("sfx_laser.wav", MixerWav(SteadyShot(kLevel)));
        m_mixer = std::make_unique<AudioMixer>();
        m_effects = std::make_unique<SoundEffects>(*m_mixer, wxString(m_disk.Dir().string()));
        ASSERT_TRUE(m_mixer->IsOk());
        ASSERT_TRUE(m_effects->Has(SoundEffect::Laser));
        ASSERT_FALSE(m_effects->Has(SoundEffect::Hit));
        m_log.Clear(SoundListener{kListenerShip, Position(m_listener)});
    }

    // Plays one batch of shots by ship 1 as the listener hears them.
    void Fire(const std::vector<Vec3f>& places)
    {
        for (const Vec3f& where : places) {
            m_log.Record(1, SoundEffect::Laser, where);
        }
        m_effects->Play(m_log, m_listener, kListenerShip);
        m_log.Clear(SoundListener{kListenerShip, Position(m_listener)});
    }

    // Lets the driver write `seconds` more of play: time passes on the sound's own clock.
    void Play(double seconds) { ASSERT_TRUE(m_disk.WaitForBytes(m_disk.RecordedBytes() + BytesOf(seconds))); }

    // Closes the device, so that everything played is in the file, and returns the recording.
    std::vector<int16_t> StopRecording()
    {
        m_effects.reset();
        m_mixer.reset();
        return m_disk.Recorded();
    }

    // The loudest sample of the batch played alone on a device opened anew.
    int16_t LoudestOf(const std::vector<Vec3f>& places)
    {
        StopRecording();
        SetUp();
        Fire(places);
        Play(0.5);
        const std::vector<int16_t> played = StopRecording();
        return played.empty() ? 0 : *std::max_element(played.begin(), played.end());
    }

    static constexpr int16_t kLevel = 1000;
    DiskAudio m_disk;
    std::unique_ptr<AudioMixer> m_mixer;
    std::unique_ptr<SoundEffects> m_effects;
    SoundEventLog m_log;
    Matrix4f m_listener = Matrix4f::Identity();  // at the origin, looking along -z, right is +x
};

TEST(SoundEffects, ASceneWithoutSoundsOpensNoDevice)
{
    DiskAudio disk;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const wxString scene(disk.Dir().string());
    disk.Write("sfx_hit.wav", "not a sound");
    AudioMixer mixer;
    LoopedMusic music(mixer, scene + "/music_game.wav");
    SoundEffects effects(mixer, scene);
    EXPECT_FALSE(mixer.IsOk());
    EXPECT_FALSE(effects.Has(SoundEffect::Hit));

    disk.Write("sfx_explode.wav", MixerWav(SteadyShot(1)));
    SoundEffects someEffects(mixer, scene);
    EXPECT_TRUE(mixer.IsOk());
    EXPECT_TRUE(someEffects.Has(SoundEffect::Explode));
    EXPECT_FALSE(someEffects.Has(SoundEffect::Hit));
}

TEST_F(EffectsOnDisk, AShotIsHeardAndTheQuietStaysQuiet)
{
    Play(0.1);
    Fire({{0.0f, 0.0f, -100000.0f}});  // far beyond hearing
    Play(0.2);
    const size_t quietBytes = m_disk.RecordedBytes();
    Fire({{0.0f, 0.0f, -20.0f}});
    ASSERT_TRUE(m_disk.WaitForBytes(quietBytes + kBytesPerSecond));
    const std::vector<int16_t> played = StopRecording();

    const size_t quiet = quietBytes / sizeof(int16_t);
    ASSERT_GT(quiet, 0u);
    EXPECT_EQ(Loudness(played, 0, 0, quiet) + Loudness(played, 1, 0, quiet), 0.0) << "before the near shot";
    const size_t shot = std::find_if(played.begin() + quiet, played.end(), [](int16_t s) { return s != 0; }) -
                        played.begin();
    ASSERT_LT(shot, played.size()) << "the near shot was not heard";
    const size_t shotEnd = shot + 2 * kShotFrames;
    ASSERT_LT(shotEnd, played.size());
    EXPECT_GT(Loudness(played, 0, shot, shotEnd), 0.5 * kLevel * kShotFrames);
    EXPECT_EQ(Loudness(played, 0, shotEnd) + Loudness(played, 1, shotEnd), 0.0) << "after the shot ended";
}

TEST_F(EffectsOnDisk, APauseHoldsThePlayingEffectsAndResumeLetsThemGoOn)
{
    // SDL_mixer marks a channel paused with the time since SDL started, and time 0 reads as not paused.
    while (SDL_GetTicks() == 0) {
        SDL_Delay(1);
    }
    Fire({{0.0f, 0.0f, -20.0f}});
    ASSERT_EQ(Mix_Playing(-1), 1);
    m_effects->SetPaused(true);
    EXPECT_EQ(Mix_Paused(-1), 1) << "the shot waits";
    m_effects->SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 1) << "and goes on where it stood";
}

TEST_F(EffectsOnDisk, AShipAtTheSideIsLouderInThatSidesChannel)
{
    const struct {
        const char* side;
        Vec3f where;
        int louder;  // channel: 0 left, 1 right
    } cases[] = {
        {"far left", {-200.0f, 0.0f, -10.0f}, 0},
        {"far right", {200.0f, 0.0f, -10.0f}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        Fire({c.where});
        Play(0.4);  // the quarter-second shot and more than a buffer of the mixer: the next starts after it
    }
    ASSERT_TRUE(m_disk.WaitForBytes(m_disk.RecordedBytes() + kBytesPerSecond / 4));
    const std::vector<int16_t> played = StopRecording();
    // The shots are played one after the other: split the recording where the first one ends.
    const size_t first = std::find_if(played.begin(), played.end(), [](int16_t s) { return s != 0; }) - played.begin();
    const size_t split = first + 2 * kShotFrames;
    ASSERT_LT(split, played.size());
    const double left = Loudness(played, 0, 0, split), right = Loudness(played, 1, 0, split);
    EXPECT_GT(left, 4.0 * right + 1.0);
    EXPECT_GT(Loudness(played, 1, split), 4.0 * Loudness(played, 0, split) + 1.0);
}

TEST_F(EffectsOnDisk, MoreSoundsThanVoicesKeepTheNearest)
{
    // Sixteen distant shots, four farther still, then four near ones: twenty-four sounds for sixteen voices,
    // all straight ahead.
    std::vector<Vec3f> places(AudioMixer::kVoiceCount, Vec3f{0.0f, 0.0f, -300.0f});
    places.insert(places.end(), 4, Vec3f{0.0f, 0.0f, -600.0f});
    for (int k = 0; k < 4; ++k) {
        places.push_back(Vec3f{0.0f, 0.0f, -2.0f * k});
    }
    Fire(places);
    Play(0.5);
    const std::vector<int16_t> played = StopRecording();
    const int16_t loudest = *std::max_element(played.begin(), played.end());

    // The same mix as the sixteen nearest alone, which fit the voices; not as the first sixteen alone.
    std::vector<Vec3f> nearest(places.begin(), places.begin() + AudioMixer::kVoiceCount - 4);
    nearest.insert(nearest.end(), places.end() - 4, places.end());
    const std::vector<Vec3f> first(places.begin(), places.begin() + AudioMixer::kVoiceCount);
    EXPECT_EQ(loudest, LoudestOf(nearest));
    EXPECT_NE(loudest, LoudestOf(first));
}

// The volume of every voice whose sound ends, at the moment it ends, while the mixer reports ends here.
std::mutex g_endsLock;
std::vector<int> g_volumesAtEnd;

void SDLCALL RecordVolumeAtEnd(int channel)
{
    const std::lock_guard<std::mutex> hold(g_endsLock);
    g_volumesAtEnd.push_back(Mix_Volume(channel, -1));
}

TEST_F(EffectsOnDisk, ATakenVoicesOldSoundEndsAtItsOwnVolume)
{
    const Vec3f distant{0.0f, 0.0f, -300.0f};
    const int distantVolume = PlaceSound(m_listener, distant).volume;
    ASSERT_LT(distantVolume, kFullVolume);
    Fire(std::vector<Vec3f>(AudioMixer::kVoiceCount, distant));
    Mix_ChannelFinished(RecordVolumeAtEnd);
    Fire({{0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, -4.0f}});  // two near shots take two voices over
    Mix_ChannelFinished(nullptr);
    const std::lock_guard<std::mutex> hold(g_endsLock);
    EXPECT_EQ(g_volumesAtEnd, std::vector<int>(2, distantVolume)) << "a tail at the new volume is heard";
}

}  // namespace
