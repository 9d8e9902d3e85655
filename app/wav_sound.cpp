// wav_sound.cpp -- SDL reads the file; a file without one whole sample frame has nothing to play
#include "app/wav_sound.h"

#include <SDL_error.h>

WavSound::WavSound(const wxString& path)
{
    if (SDL_LoadWAV(static_cast<const char*>(path.fn_str()), &m_spec, &m_samples, &m_bytes) == nullptr) {
        m_samples = nullptr;
        m_bytes = 0;
        m_problem = std::string("not a WAV file that can be played: ") + SDL_GetError();
        return;
    }
    // Whole sample frames only, so that a loop never shifts the channels.
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(m_spec.format) / 8 * m_spec.channels;
    m_bytes = frameBytes == 0 ? 0 : m_bytes - m_bytes % frameBytes;
    if (m_bytes == 0) {
        m_problem = "no samples to play";
    }
}

WavSound::~WavSound()
{
    SDL_FreeWAV(m_samples);
}
