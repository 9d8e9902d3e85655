// bench_scene_digest.cpp -- the scene's digest that the first New Game reads for its replay: the tuning as read
// and the five models, on the bundled scene
#include "app/game_parameters.h"
#include "sim/scene_digest.h"
#include "tools/bench/bench_scene.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SceneDigest(benchmark::State& state)
{
    const wxString scene = BenchSceneDirectory();
    GameParameters params;
    ReadGameParameters(scene + "/param.txt", params);
    DigestScene(scene, params);  // warmed up: the scene's files are in the page cache
    for (auto _ : state) {
        benchmark::DoNotOptimize(DigestScene(scene, params));
    }
}

}  // namespace

BENCHMARK(BM_SceneDigest)->Unit(benchmark::kMillisecond);
