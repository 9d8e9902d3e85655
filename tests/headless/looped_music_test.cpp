// looped_music_test.cpp -- the music loop on SDL's file-writing and silent audio drivers
#include "app/looped_music.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uint8_t kSilence = 0x80;               // unsigned 8-bit silence
constexpr size_t kSilenceAllowance = 4 * 4096;   // buffers the driver may write before Play

// One pass of the test tune: 8-bit mono samples that never repeat within the pass.
std::vector<uint8_t> TuneSamples()
{
    std::vector<uint8_t> samples(200);
    for (size_t k = 0; k < samples.size(); ++k) {
        samples[k] = static_cast<uint8_t>(k + 20);
    }
    return samples;
}

void AppendLe(std::string& out, uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k) {
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
    }
}

// A PCM WAV file: 8000 Hz, mono, unsigned 8-bit.
std::string Wav(const std::vector<uint8_t>& samples)
{
    const auto dataBytes = static_cast<uint32_t>(samples.size());
    std::string out = "RIFF";
    AppendLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    AppendLe(out, 16, 4);
    AppendLe(out, 1, 2);     // PCM
    AppendLe(out, 1, 2);     // channels
    AppendLe(out, 8000, 4);  // frames per second
    AppendLe(out, 8000, 4);  // bytes per second
    AppendLe(out, 1, 2);     // bytes per frame
    AppendLe(out, 8, 2);     // bits per sample
    out += "data";
    AppendLe(out, dataBytes, 4);
    out.append(samples.begin(), samples.end());
    return out;
}

class LoopedMusicTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vexa-music-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(m_dir);
    }

    wxString Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
        return wxString((m_dir / name).string());
    }

    fs::path m_dir;
};

TEST_F(LoopedMusicTest, PlaysTheFileOverAndOverInTheBackground)
{
    const fs::path played = m_dir / "played.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
    const std::vector<uint8_t> tune = TuneSamples();
    {
        LoopedMusic music(Write("music_game.wav", Wav(tune)));
        ASSERT_TRUE(music.IsOk());
        ASSERT_TRUE(music.Play());
        // The disk driver writes in real time, silence while the device is still paused; wait until
        // several passes are out after a few buffers of possible silence (or give up).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp &&
               (!fs::exists(played) || fs::file_size(played) < 10 * tune.size() + kSilenceAllowance)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::ifstream in(played, std::ios::binary);
    const std::vector<uint8_t> out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t start = std::find_if(out.begin(), out.end(), [](uint8_t b) { return b != kSilence; }) - out.begin();
    ASSERT_GE(out.size() - start, 10 * tune.size());
    size_t mismatches = 0;
    for (size_t k = start; k < out.size(); ++k) {
        mismatches += out[k] != tune[(k - start) % tune.size()];
    }
    EXPECT_EQ(mismatches, 0u) << "of " << out.size() - start << " bytes played after " << start << " of silence";
}

TEST_F(LoopedMusicTest, SilentDriverPlaysWithoutError)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LoopedMusic music(Write("music_game.wav", Wav(TuneSamples())));
    EXPECT_TRUE(music.IsOk());
    EXPECT_TRUE(music.Play());
}

TEST_F(LoopedMusicTest, NoAudioDeviceIsSilence)
{
    setenv("SDL_AUDIODRIVER", "no-such-sound-system", 1);
    LoopedMusic music(Write("music_game.wav", Wav(TuneSamples())));
    EXPECT_FALSE(music.IsOk());
    EXPECT_FALSE(music.Play());
}

TEST_F(LoopedMusicTest, UnplayableFilesAreSilence)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string wav = Wav(TuneSamples());
    const struct {
        const char* name;
        wxString path;
    } cases[] = {
        {"missing file", wxString((m_dir / "absent.wav").string())},
        {"not a WAV", Write("text.wav", "paramversion=1.0\n")},
        {"cut inside the header", Write("cut.wav", wav.substr(0, 30))},
        {"no samples", Write("empty.wav", Wav({}))},
        {"a directory", wxString(m_dir.string())},
    };
    for (const auto& c : cases) {
        LoopedMusic music(c.path);
        EXPECT_FALSE(music.IsOk()) << c.name;
        EXPECT_FALSE(music.Play()) << c.name;
    }
}

}  // namespace
