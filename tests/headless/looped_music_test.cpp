// looped_music_test.cpp -- the music loop on the mixer, on SDL's file-writing and silent audio drivers
#include "app/audio_mixer.h"
#include "app/looped_music.h"
#include "app/sound_effects.h"
#include "app/wav_sound.h"
#include "tests/headless/audio_test_support.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using audio_test::DiskAudio;
using audio_test::MixerWav;
using audio_test::Wav;

// One pass of the test tune in the mixer's format: 441 frames (10 ms) whose samples never repeat within
// the pass and are never silence.
std::vector<int16_t> TuneSamples()
{
    std::vector<int16_t> samples;
    for (int16_t k = 0; k < 441; ++k) {
        samples.push_back(static_cast<int16_t>(1000 + k));
        samples.push_back(static_cast<int16_t>(-1000 - k));
    }
    return samples;
}

TEST(LoopedMusic, PlaysTheFileOverAndOverInTheBackground)
{
    DiskAudio disk;
    const std::vector<int16_t> tune = TuneSamples();
    const size_t tuneBytes = tune.size() * sizeof(int16_t);
    {
        AudioMixer mixer;
        LoopedMusic music(mixer, disk.Write("music_game.wav", MixerWav(tune)));
        ASSERT_TRUE(music.IsOk());
        ASSERT_TRUE(music.Play());
        // The driver writes in real time, silence until the loop starts; wait for 30 passes after a few buffers.
        EXPECT_TRUE(disk.WaitForBytes(30 * tuneBytes + 4 * 4096));
    }
    const std::vector<int16_t> out = disk.Recorded();
    const size_t start = std::find_if(out.begin(), out.end(), [](int16_t s) { return s != 0; }) - out.begin();
    ASSERT_EQ(start % 2, 0u) << "the loop starts with its left channel";
    ASSERT_GE(out.size() - start, 20 * tune.size());
    size_t mismatches = 0;
    for (size_t k = start; k < out.size(); ++k) {
        mismatches += out[k] != tune[(k - start) % tune.size()];
    }
    EXPECT_EQ(mismatches, 0u) << "of " << out.size() - start << " samples played after " << start << " of silence";
}

TEST(LoopedMusic, SilentDriverPlaysWithoutError)
{
    DiskAudio disk;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer;
    LoopedMusic music(mixer, disk.Write("music_game.wav", Wav(8000, 1, 8, {20, 40, 60, 80})));
    EXPECT_TRUE(music.IsOk());
    EXPECT_TRUE(music.Play());
}

TEST(LoopedMusic, NoAudioDeviceIsSilence)
{
    DiskAudio disk;
    setenv("SDL_AUDIODRIVER", "no-such-sound-system", 1);
    AudioMixer mixer;
    LoopedMusic music(mixer, disk.Write("music_game.wav", MixerWav(TuneSamples())));
    EXPECT_FALSE(mixer.IsOk());
    EXPECT_FALSE(music.IsOk());
    EXPECT_FALSE(music.Play());
}

// The music, the effects and the scene checker judge a file by the same reader.
TEST(LoopedMusic, UnplayableFilesAreSilenceAndSayWhy)
{
    DiskAudio disk;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer;
    const std::string wav = MixerWav(TuneSamples());
    // At 1 Hz each frame becomes kRate stereo frames of the mixer's: this many just fit what it keeps of a sound.
    const size_t fitting = size_t(kMaxMixerSoundBytes / (AudioMixer::kRate * 2 * sizeof(int16_t)));
    const struct {
        const char* name;
        wxString path;
        const char* problem;  // part of the reason given; empty when the file plays
    } cases[] = {
        {"16-bit stereo", disk.Write("good.wav", wav), ""},
        {"8-bit mono at another rate", disk.Write("small.wav", Wav(8000, 1, 8, {20, 40, 60})), ""},
        {"missing file", wxString((disk.Dir() / "absent.wav").string()), "no such file"},
        {"not a WAV", disk.Write("text.wav", "paramversion=1.0\n"),
         "not a WAV file that can be played (it starts with \"para\")"},
        {"cut inside the header", disk.Write("cut.wav", wav.substr(0, 30)), "not a WAV"},
        {"no samples", disk.Write("empty.wav", MixerWav({})), "no samples"},
        {"less than one sample frame", disk.Write("half.wav", Wav(AudioMixer::kRate, 2, 16, {7})), "no samples"},
        {"a directory", wxString(disk.Dir().string()), "a directory, not a file"},
        {"as long as the mixer keeps, once resampled",
         disk.Write("slow.wav", Wav(1, 1, 8, std::vector<int16_t>(fitting))), ""},
        {"one frame longer", disk.Write("slower.wav", Wav(1, 1, 8, std::vector<int16_t>(fitting + 1))),
         "sounds over 32 MiB are not played"},
        {"a file over the bound of its bytes",
         disk.Write("long.wav", MixerWav(std::vector<int16_t>(size_t(kMaxSoundFileBytes) / sizeof(int16_t)))),
         "larger than 32 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WavSound judged(c.path);
        EXPECT_EQ(judged.IsPlayable(), *c.problem == '\0');
        EXPECT_NE(judged.Problem().find(c.problem), std::string::npos) << judged.Problem();
        LoopedMusic music(mixer, c.path);
        EXPECT_EQ(music.IsOk(), judged.IsPlayable());
        EXPECT_EQ(music.Play(), judged.IsPlayable());
    }
}

// What the toolkit's log would show in a box in the game, caught while it lives.
class LogCatcher : public wxLog {
public:
    LogCatcher() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCatcher() override { wxLog::SetActiveTarget(m_previous); }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    const std::string& Caught() const { return m_caught; }

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { m_caught += text.utf8_string() + "\n"; }

private:
    wxLog* m_previous;
    std::string m_caught;
};

// A music or effect file that is there but cannot be opened is silence, named in one line on standard
// error for each file, and nothing goes to the toolkit's log (whose messages are boxes in the game).
TEST(LoopedMusic, AFileThatCannotBeOpenedIsSilenceWithOneLineAndNoBox)
{
    DiskAudio disk;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const wxString scene(disk.Dir().string());
    const wxString music = disk.Write("music_game.wav", MixerWav(TuneSamples()));
    const wxString laser = disk.Write("sfx_laser.wav", MixerWav(TuneSamples()));
    AudioMixer mixer;
    const LogCatcher log;
    testing::internal::CaptureStderr();
    {
        const audio_test::UnopenableFiles unopenable({disk.Dir() / "music_game.wav", disk.Dir() / "sfx_laser.wav"});
        const WavSound judged(music);
        EXPECT_FALSE(judged.IsPlayable());
        EXPECT_TRUE(judged.CannotBeOpened());
        EXPECT_EQ(judged.Problem(), "cannot be opened (Permission denied)");
        LoopedMusic looped(mixer, music);
        EXPECT_FALSE(looped.Play());
        const SoundEffects effects(mixer, scene);
        EXPECT_FALSE(effects.Has(SoundEffect::Laser));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, music.utf8_string() + ": cannot be opened (Permission denied): it stays silent\n" +
                        laser.utf8_string() + ": cannot be opened (Permission denied): it stays silent\n");
    EXPECT_EQ(log.Caught(), "");
    EXPECT_FALSE(mixer.IsOk()) << "nothing to play opens no device";
}

}  // namespace
