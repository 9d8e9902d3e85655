// sound_check.cpp -- the music and the optional effects, asked of the sound layer that plays them
#include "app/looped_music.h"
#include "app/scene_files.h"
#include "tools/check/scene_check.h"

#include <wx/filename.h>

void CheckSounds(const wxString& sceneDir, Findings& findings)
{
    const wxString music = sceneDir + "/" + kMusicFileName;
    const wxString problem = UnplayableBecause(music);
    if (!problem.empty()) {
        findings.Error(music, problem + ": the game plays no music");
    }
    for (const char* name : kSoundEffectFiles) {
        const wxString effect = sceneDir + "/" + name;
        if (!wxFileName::Exists(effect)) {
            continue;
        }
        const wxString effectProblem = UnplayableBecause(effect);
        if (!effectProblem.empty()) {
            findings.Warning(effect, effectProblem + ": this effect stays silent");
        }
    }
}
