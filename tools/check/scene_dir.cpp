// scene_dir.cpp -- which directory is a scene, and the checks of all its files in the order the game reads them
#include "tools/check/scene_dir.h"

#include "model/scene_files.h"
#include "tools/check/scene_check.h"

#include <wx/filename.h>

namespace {

// A directory holding at least one of the files a scene is made of.
bool HoldsASceneFile(const wxString& dir)
{
    if (wxFileName::Exists(dir + "/" + kParamFileName) || wxFileName::Exists(dir + "/" + kMusicFileName) ||
        wxFileName::Exists(dir + "/" + kRadarPictureName) || wxFileName::Exists(dir + "/" + kCockpitPictureName)) {
        return true;
    }
    for (const char* model : kSceneModelFiles) {
        if (wxFileName::Exists(dir + "/" + model)) {
            return true;
        }
    }
    return false;
}

}  // namespace

wxString WithoutTrailingSlash(wxString path)
{
    while (path.length() > 1 && path.EndsWith("/")) {
        path.RemoveLast();
    }
    return path;
}

wxString NotASceneBecause(const wxString& dir)
{
    if (!wxFileName::DirExists(dir)) {
        return dir + ": not a directory";
    }
    if (!HoldsASceneFile(dir)) {
        return dir + ": not a scene directory: it holds none of the files a scene is made of";
    }
    return wxString();
}

void CheckWholeScene(const wxString& sceneDir, Findings& findings)
{
    CheckParameters(sceneDir, findings);
    std::vector<PictureUse> pictures = {{sceneDir + "/" + kRadarPictureName, wxString(), false},
                                        {sceneDir + "/" + kCockpitPictureName, wxString(), false}};
    CheckModels(sceneDir, findings, pictures);
    CheckPictures(pictures, findings);
    CheckSounds(sceneDir, findings);
}
