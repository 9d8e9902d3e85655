// scene_dir.h -- which directory is a scene, and the checks of all its files in the order the game reads them
#pragma once

#include "tools/check/findings.h"

#include <wx/string.h>

// ScenePath is kept without a trailing separator.
wxString WithoutTrailingSlash(wxString path);

// Why dir is no scene at all ("DIR: not a directory", ...), or an empty string when it is one.
wxString NotASceneBecause(const wxString& dir);

// Parameters, models, pictures and sounds of a scene directory; needs the image handlers registered.
void CheckWholeScene(const wxString& sceneDir, Findings& findings);
