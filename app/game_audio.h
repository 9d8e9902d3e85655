// game_audio.h -- the main window's sound: one mixer, the music loop on it and the fight's effects
#pragma once

#include "app/audio_mixer.h"
#include "app/looped_music.h"
#include "model/scene_files.h"
#include "app/sound_effects.h"

#include <wx/string.h>

// Everything is read from the scene directory at construction; without a device all of it is silent.
class GameAudio {
public:
    explicit GameAudio(const wxString& scenePath)
        : m_music(m_mixer, scenePath + "/" + kMusicFileName), m_effects(m_mixer, scenePath)
    {
    }

    LoopedMusic& Music() { return m_music; }
    SoundEffects& Effects() { return m_effects; }

private:
    AudioMixer m_mixer;  // first in, last out: the music and effects stop before the device closes
    LoopedMusic m_music;
    SoundEffects m_effects;
};
