// wav_sound.cpp -- SDL reads the file; a file without one whole sample frame has nothing to play
#include "app/wav_sound.h"

#include "app/audio_mixer.h"

#include "model/regular_file.h"

#include <SDL_error.h>
#include <SDL_rwops.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace {

struct RwCloser {
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};

// The file handed to SDL's reader, or null with the reason. Opened with no toolkit file class, because the
// toolkit would report a failure in a box.
SDL_RWops* OpenForReading(const wxString& path, std::string& problem, bool& cannotBeOpened)
{
    RegularFile file(path, kMaxSoundFileBytes);
    if (!file.IsOpen()) {
        cannotBeOpened = file.OpenError() != 0;
        problem = cannotBeOpened ? std::string("cannot be opened (") + std::strerror(file.OpenError()) + ")"
                                 : file.Reason().utf8_string();
        return nullptr;
    }
    const int fd = file.Release();
    FILE* stream = fdopen(fd, "rb");
    if (stream == nullptr) {
        close(fd);
        cannotBeOpened = true;
        problem = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (rw == nullptr) {
        std::fclose(stream);
        cannotBeOpened = true;
        problem = std::string("cannot be opened (") + SDL_GetError() + ")";
    }
    return rw;
}

// The first bytes of the file SDL read, quoted, as text where they are printable, so that "OggS" or "ID3"
// shows what it is; empty for an empty file.
std::string FileStart(SDL_RWops* file)
{
    constexpr size_t kShown = 4;
    unsigned char bytes[kShown] = {};
    const size_t read = SDL_RWseek(file, 0, RW_SEEK_SET) == 0 ? SDL_RWread(file, bytes, 1, kShown) : 0;
    std::string text = "\"";
    for (size_t k = 0; k < read; ++k) {
        const unsigned char c = bytes[k];
        text += c >= 0x20 && c < 0x7f ? std::string(1, char(c)) : wxString::Format("\\x%02x", c).ToStdString();
    }
    return read > 0 ? text + "\"" : std::string();
}

// The bytes of frames at rate once resampled to the mixer's rate, two 16-bit channels each.
long long MixerBytes(Uint32 frames, int rate)
{
    constexpr long long kFrameBytes = 2 * sizeof(Sint16);
    if (rate <= 0) {
        return std::numeric_limits<long long>::max();
    }
    const long long mixerFrames = (static_cast<long long>(frames) * AudioMixer::kRate + rate - 1) / rate;
    return mixerFrames * kFrameBytes;
}

}  // namespace

WavSound::WavSound(const wxString& path)
{
    const std::unique_ptr<SDL_RWops, RwCloser> file(OpenForReading(path, m_problem, m_cannotBeOpened));
    if (!file) {
        return;
    }
    if (SDL_LoadWAV_RW(file.get(), 0, &m_spec, &m_samples, &m_bytes) == nullptr) {
        m_samples = nullptr;
        m_bytes = 0;
        const std::string why = SDL_GetError();
        const std::string start = FileStart(file.get());
        m_problem = start.empty() ? std::string("an empty file")
                                  : "not a WAV file that can be played (it starts with " + start + "): " + why;
        return;
    }
    // Whole sample frames only, so that a loop never shifts the channels.
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(m_spec.format) / 8 * m_spec.channels;
    m_bytes = frameBytes == 0 ? 0 : m_bytes - m_bytes % frameBytes;
    if (m_bytes == 0) {
        m_problem = "no samples to play";
        return;
    }
    const long long mixerBytes = MixerBytes(m_bytes / frameBytes, m_spec.freq);
    if (mixerBytes > kMaxMixerSoundBytes) {
        m_problem = wxString::Format("%lld MiB as the mixer plays it (16-bit stereo at %d Hz); sounds over %lld MiB "
                                     "are not played",
                                     mixerBytes >> 20, AudioMixer::kRate, kMaxMixerSoundBytes >> 20)
                        .utf8_string();
    }
}

WavSound::~WavSound()
{
    SDL_FreeWAV(m_samples);
}
