// sound_check.cpp -- the music and the optional effects, judged by the sound layer that plays them
#include "model/scene_files.h"
#include "app/wav_sound.h"
#include "tools/check/scene_check.h"

#include <wx/filename.h>

void CheckSounds(const wxString& sceneDir, Findings& findings)
{
    const wxString music = sceneDir + "/" + kMusicFileName;
    const WavSound musicSound(music);
    if (!musicSound.IsPlayable()) {
        findings.Error(music, wxString::FromUTF8(musicSound.Problem()) + ": the game plays no music");
    }
    for (const char* name : kSoundEffectFiles) {
        const wxString path = sceneDir + "/" + name;
        if (!wxFileName::Exists(path)) {
            continue;  // an effect is optional
        }
        const WavSound effect(path);
        if (!effect.IsPlayable()) {
            findings.Warning(path, wxString::FromUTF8(effect.Problem()) + ": this effect stays silent");
        }
    }
}
