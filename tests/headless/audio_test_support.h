// audio_test_support.h -- WAV files made by the tests, SDL's disk driver recording what the mixer plays, and
// sound files that cannot be opened
#pragma once

#include "app/audio_mixer.h"
#include "tests/waiting.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <stdlib.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace audio_test {

namespace fs = std::filesystem;

// What the mixer writes per second: 16-bit left and right.
constexpr size_t kBytesPerSecond = AudioMixer::kRate * 2 * sizeof(int16_t);

inline void AppendLe(std::string& out, uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k) {
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
    }
}

// A PCM WAV file; the samples are interleaved by channel and hold bitsPerSample (8 or 16) bits each.
inline std::string Wav(int rate, int channels, int bitsPerSample, const std::vector<int16_t>& samples)
{
    const uint32_t bytesPerSample = static_cast<uint32_t>(bitsPerSample / 8);
    const auto dataBytes = static_cast<uint32_t>(samples.size()) * bytesPerSample;
    std::string out = "RIFF";
    AppendLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    AppendLe(out, 16, 4);
    AppendLe(out, 1, 2);  // PCM
    AppendLe(out, static_cast<uint32_t>(channels), 2);
    AppendLe(out, static_cast<uint32_t>(rate), 4);
    AppendLe(out, static_cast<uint32_t>(rate * channels) * bytesPerSample, 4);
    AppendLe(out, static_cast<uint32_t>(channels) * bytesPerSample, 2);
    AppendLe(out, static_cast<uint32_t>(bitsPerSample), 2);
    out += "data";
    AppendLe(out, dataBytes, 4);
    for (int16_t sample : samples) {
        AppendLe(out, static_cast<uint16_t>(sample), static_cast<int>(bytesPerSample));
    }
    return out;
}

// In the mixer's own format, so that it is played without conversion.
inline std::string MixerWav(const std::vector<int16_t>& samples) { return Wav(AudioMixer::kRate, 2, 16, samples); }

// A temporary directory. While the object lives, SDL's audio opened anew goes to the disk driver, which
// writes what it plays, in real time, to a file in that directory.
class DiskAudio {
public:
    DiskAudio()
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (m_dir.Path() / "played.raw").c_str(), 1);
    }
    ~DiskAudio()
    {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    const fs::path& Dir() const { return m_dir.Path(); }

    wxString Write(const std::string& name, const std::string& bytes) const
    {
        return wxString::FromUTF8(m_dir.Write(name, bytes));
    }

    size_t RecordedBytes() const
    {
        std::error_code error;
        const auto size = fs::file_size(m_dir.Path() / "played.raw", error);
        return error ? 0 : static_cast<size_t>(size);
    }

    // Waits, pumping with `wait`, until the driver has written at least `bytes`; false at the suite's wait cap.
    bool WaitForBytes(size_t bytes, const std::function<void()>& wait = Sleep) const
    {
        const auto giveUp = std::chrono::steady_clock::now() + WaitCap();
        while (RecordedBytes() < bytes && std::chrono::steady_clock::now() < giveUp) {
            wait();
        }
        return RecordedBytes() >= bytes;
    }

    // Everything written so far, as 16-bit samples (left and right interleaved in the mixer's format).
    std::vector<int16_t> Recorded() const
    {
        std::ifstream in(m_dir.Path() / "played.raw", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
        for (size_t k = 0; k < samples.size(); ++k) {
            samples[k] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * k]) |
                                              static_cast<uint8_t>(bytes[2 * k + 1]) << 8);
        }
        return samples;
    }

private:
    static void Sleep() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

    const TempDir m_dir;
};

// Files that this process cannot open, even as root (where the tests run): they have no permissions, and
// while the object lives this thread reaches files as an ordinary user, whose file-system id takes root's
// override away.
class UnopenableFiles {
public:
    explicit UnopenableFiles(std::vector<fs::path> paths) : m_paths(std::move(paths))
    {
        for (const fs::path& path : m_paths) {
            fs::permissions(path, fs::perms::none);
            // Reached, not read, by any user (root's group too, which the thread keeps).
            fs::permissions(path.parent_path(), fs::perms::group_exec | fs::perms::others_exec,
                            fs::perm_options::add);
        }
        if (geteuid() == 0) {
            setfsuid(kNobody);
        }
    }
    ~UnopenableFiles()
    {
        if (geteuid() == 0) {
            setfsuid(0);
        }
        for (const fs::path& path : m_paths) {
            fs::permissions(path, fs::perms::owner_all);
        }
    }
    UnopenableFiles(const UnopenableFiles&) = delete;
    UnopenableFiles& operator=(const UnopenableFiles&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    std::vector<fs::path> m_paths;
};

// Sum of |sample| of one channel (0 left, 1 right) over the samples [from, to) of an interleaved recording.
inline double Loudness(const std::vector<int16_t>& samples, int channel, size_t from = 0, size_t to = SIZE_MAX)
{
    double sum = 0.0;
    for (size_t k = from - from % 2 + static_cast<size_t>(channel); k < std::min(to, samples.size()); k += 2) {
        sum += std::abs(samples[k]);
    }
    return sum;
}

}  // namespace audio_test
