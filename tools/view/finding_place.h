// finding_place.h -- the scene model and the line of it that a finding's place names
#pragma once

#include <wx/string.h>

struct FindingPlace {
    int model = -1;      // index into kSceneModelFiles; -1 for a place that is no model of the scene
    int lineNumber = 0;  // 0 stands for the whole file
};

// place is "path:line" or "path", as the checker writes it (ProblemPlace).
FindingPlace PlaceOfFinding(const wxString& place, const wxString& sceneDir);
