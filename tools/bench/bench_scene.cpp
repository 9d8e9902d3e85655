// bench_scene.cpp -- where the bench finds the bundled scene, and its ship and tuning
#include "tools/bench/bench_scene.h"

#include "tools/arena/arena_round.h"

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

BundledShip::BundledShip()
{
    const wxString scene = BenchSceneDirectory();
    unsigned int textures[kTextureTableSize] = {};
    int textureCount = 0;
    NoPicturesHost noPictures;
    loaded = ReadGameParameters(scene + "/param.txt", params) == ParamFileStatus::Loaded &&
             model.Load(scene + "/ship1.kzm", textures, textureCount, noPictures);
}

const BundledShip& BenchShip()
{
    static const BundledShip ship;
    return ship;
}
