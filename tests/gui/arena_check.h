// arena_check.h -- what vexa-arena says of a replay file, run as a bug reporter runs it, with no display
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

struct ArenaVerdict {
    int exitStatus = -1;
    wxString output;
    int checkpoints = -1;  // from "checkpoints matched: M of N"
    int matched = -1;
};

// vexa-arena with these arguments and DISPLAY unset: its exit status and all it printed.
ArenaVerdict RunArena(std::vector<std::string> args);
// vexa-arena --scene scene --replay path.
ArenaVerdict CheckWithArena(const wxString& scene, const wxString& replay);
