// game_audio.h -- the main window's sound: one mixer, the music loop on it and the fight's effects
#pragma once

#include "app/audio_mixer.h"
#include "app/looped_music.h"
#include "model/scene_files.h"
#include "app/sound_effects.h"
#include "app/sound_placement.h"
#include "dialogs/player_settings.h"

#include <wx/string.h>

// Everything is read from the scene directory at construction; without a device all of it is silent.
class GameAudio {
public:
    explicit GameAudio(const wxString& scenePath)
        : m_music(m_mixer, scenePath + "/" + kMusicFileName), m_effects(m_mixer, scenePath)
    {
    }

    // The player's loudness of the music and of the effects, at once; muted, neither is heard.
    void SetVolumes(const PlayerSettings& settings)
    {
        m_music.SetVolume(settings.muted ? 0 : MixerVolume(settings.musicVolume));
        m_effects.SetVolume(settings.muted ? 0 : MixerVolume(settings.effectsVolume));
    }

    LoopedMusic& Music() { return m_music; }
    SoundEffects& Effects() { return m_effects; }

private:
    // A percentage of a sound's own loudness on the mixer's scale: 100 % leaves the sound as it is.
    static int MixerVolume(int percent) { return (percent * kFullVolume + 50) / 100; }

    AudioMixer m_mixer;  // first in, last out: the music and effects stop before the device closes
    LoopedMusic m_music;
    SoundEffects m_effects;
};
