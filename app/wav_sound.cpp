// wav_sound.cpp -- SDL reads the file; a file without one whole sample frame has nothing to play
#include "app/wav_sound.h"

#include "app/audio_mixer.h"

#include "model/regular_file.h"

#include <SDL_error.h>
#include <SDL_rwops.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

namespace {

// The file opened for SDL's reader, or null with the system's reason. Opened here, with no toolkit
// file class, because the toolkit would report the failure in a box.
SDL_RWops* OpenForReading(const wxString& path, std::string& problem)
{
    FILE* file = std::fopen(static_cast<const char*>(path.fn_str()), "rb");
    if (file == nullptr) {
        problem = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (stream == nullptr) {
        std::fclose(file);
        problem = std::string("cannot be opened (") + SDL_GetError() + ")";
    }
    return stream;
}

// The first bytes of a file, quoted, as text where they are printable, so that "OggS" or "ID3" shows
// what it is; empty for an empty file.
std::string FileStart(const wxString& path)
{
    constexpr std::streamsize kShown = 4;
    std::ifstream file(static_cast<const char*>(path.fn_str()), std::ios::binary);
    char bytes[kShown] = {};
    file.read(bytes, kShown);
    const std::streamsize read = file.gcount();
    std::string text = "\"";
    for (std::streamsize k = 0; k < read; ++k) {
        const unsigned char c = static_cast<unsigned char>(bytes[k]);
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
    const wxString notAFile = TooLargeOrNotAFileBecause(path, kMaxSoundFileBytes);
    if (!notAFile.empty()) {
        m_problem = notAFile.utf8_string();
        return;
    }
    SDL_RWops* file = OpenForReading(path, m_problem);
    if (file == nullptr) {
        m_cannotBeOpened = true;
        return;
    }
    if (SDL_LoadWAV_RW(file, 1, &m_spec, &m_samples, &m_bytes) == nullptr) {
        m_samples = nullptr;
        m_bytes = 0;
        const std::string start = FileStart(path);
        m_problem = start.empty() ? std::string("an empty file")
                                  : "not a WAV file that can be played (it starts with " + start +
                                        "): " + SDL_GetError();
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
