// wav_sound.h -- a scene's WAV file read whole: the one judgement of whether the game can play a sound file
#pragma once

#include <SDL_audio.h>

#include <wx/string.h>

#include <string>

// A sound file is read whole, and SDL's reader widens compressed samples up to four times: a larger file is
// not read.
constexpr long long kMaxSoundFileBytes = 32LL * 1024 * 1024;
// What the mixer keeps of one sound, 16-bit stereo at its rate: 32 MiB is over six minutes. A sound that would
// take more (a long one, or one of a low rate that resampling multiplies) is not played.
constexpr long long kMaxMixerSoundBytes = 32LL * 1024 * 1024;

// Read with SDL's own WAV reader, whole sample frames only. The music, the effects and the scene checker
// all go through here, so what the checker accepts is what the game plays.
class WavSound {
public:
    explicit WavSound(const wxString& path);
    ~WavSound();
    WavSound(const WavSound&) = delete;
    WavSound& operator=(const WavSound&) = delete;

    bool IsPlayable() const { return m_problem.empty(); }
    // Why the file cannot be played, in words for a scene author; empty when it can.
    const std::string& Problem() const { return m_problem; }
    // The file is there but cannot be opened (no permission, say): a fault of the system, not of the scene.
    bool CannotBeOpened() const { return m_cannotBeOpened; }

    const SDL_AudioSpec& Spec() const { return m_spec; }
    const Uint8* Samples() const { return m_samples; }
    Uint32 Bytes() const { return m_bytes; }

private:
    SDL_AudioSpec m_spec{};
    Uint8* m_samples = nullptr;
    Uint32 m_bytes = 0;
    std::string m_problem;
    bool m_cannotBeOpened = false;
};
