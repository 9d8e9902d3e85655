// scene_problem.h -- where a problem of a scene file is, written the way compilers write it
#pragma once

#include <wx/string.h>

// "path:line", or "path" for line 0, which stands for the whole file.
wxString ProblemPlace(const wxString& path, int lineNumber);

// "place: problem" on standard error, for the scene's author; the player is not interrupted.
void PrintProblem(const wxString& path, int lineNumber, const wxString& problem);
