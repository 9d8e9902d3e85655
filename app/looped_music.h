// looped_music.h -- background music: a WAV file looped on the mixer's music channel for the life of the object
#pragma once

#include <wx/string.h>

#include <memory>

class AudioMixer;
class MixerChunk;

// Plays like wxSound with wxSOUND_ASYNC | wxSOUND_LOOP, which this toolkit build cannot do on current
// desktops. A missing or unplayable file, or no audio device, gives silence and no box (see ReadForMixer).
class LoopedMusic {
public:
    LoopedMusic(AudioMixer& mixer, const wxString& wavPath);
    ~LoopedMusic();
    LoopedMusic(const LoopedMusic&) = delete;
    LoopedMusic& operator=(const LoopedMusic&) = delete;

    bool IsOk() const { return m_loop != nullptr; }

    // Starts the loop in the background; false when there is nothing to play.
    bool Play();

    // 0 .. kFullVolume (full at first), at once, also while it plays.
    void SetVolume(int volume);

private:
    std::unique_ptr<MixerChunk> m_loop;  // null when there is nothing to play
};
