// bench_scene.cpp -- where the bench finds the bundled scene
#include "tools/bench/bench_scene.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdlib>

wxString BenchSceneDirectory()
{
    if (const char* dir = std::getenv("VEXA_SCENE_DIR")) {
        return wxString(dir);
    }
    wxFileName bench(wxStandardPaths::Get().GetExecutablePath());
    bench.RemoveLastDir();
    return bench.GetPath() + "/scene1";
}
