// scene_check.h -- the checks of one scene directory; each reads its files with the game's own readers
#pragma once

#include "model/geometry.h"
#include "tools/check/findings.h"

#include <wx/string.h>

#include <vector>

// A picture the scene uses: one of the two overlays, or one that a model names.
struct PictureUse {
    wxString path;
    wxString namedAt;    // the naming line's place; empty for an overlay, which the game names
    bool atlas = false;  // drawn by an explosion: 4 x 4 animation cells
};

// A triangle as the loader stored it, with the line it came from.
struct TriangleLine {
    ModelTriangle triangle;
    int objectId = 0;
    int lineNumber = 0;
};

void CheckParameters(const wxString& sceneDir, Findings& findings);
// Loads the five models in the game's order; adds the pictures they name to pictures.
void CheckModels(const wxString& sceneDir, Findings& findings, std::vector<PictureUse>& pictures);
void CheckPictures(const std::vector<PictureUse>& pictures, Findings& findings);
void CheckSounds(const wxString& sceneDir, Findings& findings);
