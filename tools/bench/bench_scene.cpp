// bench_scene.cpp -- where the bench finds the bundled scene, and its ship and tuning
#include "tools/bench/bench_scene.h"

#include "tools/arena/arena_round.h"

#include <cstdlib>
#include <filesystem>

wxString BenchSceneDirectory()
{
    if (const char* dir = std::getenv("VEXA_SCENE_DIR")) {
        return wxString(dir);
    }
    // From the system rather than the toolkit, whose paths need an application object that a bench run on its
    // own has not made.
    const std::filesystem::path bench = std::filesystem::read_symlink("/proc/self/exe");
    return wxString::FromUTF8((bench.parent_path().parent_path() / "scene1").string());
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
