// finding_place.cpp -- reads back the "path:line" that the checker writes for each finding
#include "tools/view/finding_place.h"

#include "model/scene_files.h"

// Splits at the last colon only when a number follows, so a colon within the path survives, then
// compares the path with each model's full name; without a match, model stays -1.
FindingPlace PlaceOfFinding(const wxString& place, const wxString& sceneDir)
{
    wxString path = place;
    FindingPlace found;
    const size_t colon = place.rfind(':');
    unsigned long line = 0;
    if (colon != wxString::npos && place.Mid(colon + 1).ToULong(&line)) {
        path = place.Left(colon);
        found.lineNumber = int(line);
    }
    for (int k = 0; k < kSceneModelCount; ++k) {
        if (path == sceneDir + "/" + kSceneModelFiles[k]) {
            found.model = k;
        }
    }
    return found;
}
