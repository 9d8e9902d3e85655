// main.cpp -- vexa-check [SCENE_DIR]: reads a whole scene as the game would and explains every fault
#include "dialogs/config_store.h"
#include "tools/check/scene_dir.h"

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>

namespace {

// Turns a scene directory into printed findings and an exit status. The directory comes from the
// command line or, without one, from the game's own setting. One that is refused as a scene ends
// the run before any check; otherwise CheckScene runs the checks and its result becomes the exit
// status.
constexpr int kClean = 0;
constexpr int kFaults = 1;
constexpr int kNotAScene = 2;

int CheckScene(const wxString& sceneDir)
{
    Findings findings;
    CheckWholeScene(sceneDir, findings);
    std::printf("%s: %s\n", sceneDir.utf8_str().data(), findings.Summary().utf8_str().data());
    // Warnings alone still give 0.
    return findings.ErrorCount() > 0 ? kFaults : kClean;
}

}  // namespace

int main(int argc, char** argv)
{
    // Shuts the toolkit down in its destructor, so it has to live until main returns.
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk()) {
        std::fprintf(stderr, "vexa-check: cannot initialise wxWidgets\n");
        return kNotAScene;
    }
    const wxCmdLineEntryDesc options[] = {
        {wxCMD_LINE_SWITCH, "h", "help", "show this help", wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
        {wxCMD_LINE_PARAM, nullptr, nullptr, "SCENE_DIR", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };
    wxCmdLineParser parser(options, argc, argv);
    parser.SetLogo("Checks a Vexa scene directory (by default the one the game is set to) and prints one line per "
                   "fault with its file and line.\nExit status: 0 no errors, 1 errors, 2 not a scene directory or "
                   "bad usage.");
    // Parse gives -1 when it has shown the help, 0 when the arguments are good and a positive
    // number for bad usage.
    switch (parser.Parse()) {
        case -1:
            return kClean;
        case 0:
            break;
        default:
            return kNotAScene;
    }
    wxString sceneDir;
    if (parser.GetParamCount() > 0) {
        sceneDir = parser.GetParam(0);
    } else {
        // Set before the path is read, because wxWidgets names its default configuration store
        // after the application.
        wxAppConsole::GetInstance()->SetAppName(kGameAppName);  // a console app, not a wxApp
        sceneDir = ReadGameScenePath();
    }
    sceneDir = WithoutTrailingSlash(sceneDir);
    // An empty text means that the directory was accepted.
    const wxString notAScene = NotASceneBecause(sceneDir);
    if (!notAScene.empty()) {
        std::fprintf(stderr, "vexa-check: %s\n", notAScene.utf8_str().data());
        return kNotAScene;
    }
    // wxImage starts with only its BMP handler, so the others must be added before the checks read
    // pictures.
    wxInitAllImageHandlers();
    return CheckScene(sceneDir);
}
