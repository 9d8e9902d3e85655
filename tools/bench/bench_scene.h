// bench_scene.h -- where the bench finds the bundled scene, and its ship and tuning
#pragma once

#include "app/game_parameters.h"
#include "model/model.h"

#include <wx/string.h>

// The bundled scene in the build tree (the bench program lives in <build>/tools), unless
// VEXA_SCENE_DIR names another.
wxString BenchSceneDirectory();

struct BundledShip {
    BundledShip();  // reads them from BenchSceneDirectory()

    GameParameters params;
    Model model;
    bool loaded = false;
};
// The bundled scene's ship model and param.txt, read once; not loaded without the scene.
const BundledShip& BenchShip();
