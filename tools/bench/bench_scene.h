// bench_scene.h -- where the bench finds the bundled scene
#pragma once

#include <wx/string.h>

// The bundled scene in the build tree (the bench program lives in <build>/tools), unless
// VEXA_SCENE_DIR names another.
wxString BenchSceneDirectory();
