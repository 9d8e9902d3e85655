// looped_music.cpp -- the music loop: SDL reads the WAV, its audio thread pulls the samples round and round
#include "app/looped_music.h"

#include "app/sdl_subsystem.h"

#include <algorithm>
#include <cstring>

LoopedMusic::LoopedMusic(const wxString& wavPath)
{
    if (!StartSdlSubsystem(SDL_INIT_AUDIO)) {
        return;
    }
    m_audioStarted = true;
    SDL_AudioSpec spec;
    if (SDL_LoadWAV(static_cast<const char*>(wavPath.fn_str()), &spec, &m_samples, &m_sampleBytes) == nullptr) {
        m_samples = nullptr;
        return;
    }
    // Whole sample frames only, so that the loop never shifts the channels.
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes == 0) {
        return;
    }
    m_sampleBytes -= m_sampleBytes % frameBytes;
    if (m_sampleBytes == 0) {
        return;
    }
    spec.callback = &LoopedMusic::FillBuffer;
    spec.userdata = this;
    // No allowed changes: SDL converts to whatever the device really plays.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
}

LoopedMusic::~LoopedMusic()
{
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
    }
    SDL_FreeWAV(m_samples);
    if (m_audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool LoopedMusic::Play()
{
    if (m_device == 0) {
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void LoopedMusic::FillBuffer(void* self, Uint8* stream, int length)
{
    auto* music = static_cast<LoopedMusic*>(self);
    Uint32 remaining = static_cast<Uint32>(length);
    while (remaining > 0) {
        const Uint32 chunk = std::min(remaining, music->m_sampleBytes - music->m_position);
        std::memcpy(stream, music->m_samples + music->m_position, chunk);
        stream += chunk;
        remaining -= chunk;
        music->m_position = (music->m_position + chunk) % music->m_sampleBytes;
    }
}
