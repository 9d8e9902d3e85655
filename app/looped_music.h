// looped_music.h -- background music: a WAV file played in a loop on SDL audio for the life of the object
#pragma once

#include <SDL_audio.h>

#include <wx/string.h>

// Plays like wxSound with wxSOUND_ASYNC | wxSOUND_LOOP, which this toolkit build cannot do on current
// desktops. A missing or unreadable file, or no audio device, gives silence and no message.
class LoopedMusic {
public:
    explicit LoopedMusic(const wxString& wavPath);
    ~LoopedMusic();
    LoopedMusic(const LoopedMusic&) = delete;
    LoopedMusic& operator=(const LoopedMusic&) = delete;

    bool IsOk() const { return m_device != 0; }

    // Starts the loop in the background; false when there is nothing to play.
    bool Play();

private:
    static void FillBuffer(void* self, Uint8* stream, int length);

    bool m_audioStarted = false;
    Uint8* m_samples = nullptr;  // the whole file's samples, in the device's format
    Uint32 m_sampleBytes = 0;
    Uint32 m_position = 0;  // touched only by the audio thread once playing
    SDL_AudioDeviceID m_device = 0;
};
