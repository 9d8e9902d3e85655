// param_check.cpp -- param.txt through the game's own reader: every line it reports is an error
#include "app/game_parameters.h"
#include "app/scene_files.h"
#include "model/scene_problem.h"
#include "tools/check/scene_check.h"

void CheckParameters(const wxString& sceneDir, Findings& findings)
{
    const wxString path = sceneDir + "/" + kParamFileName;
    GameParameters params;
    ReadGameParameters(path, params, [&](int lineNumber, const wxString& problem) {
        findings.Error(ProblemPlace(path, lineNumber), problem);
    });
}
