// bench_recording.cpp -- the cost of recording a replay: a 64-ship round's ticks with and without the recorder
#include "app/game_parameters.h"
#include "sim/game_random.h"
#include "sim/replay_file.h"
#include "tools/arena/arena_round.h"
#include "tools/bench/bench_goals.h"
#include "tools/bench/bench_scene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kShips = 64;
constexpr int kTicksPerSecond = 3000;  // the game's rate in a 64-ship round on a slow machine
constexpr int kSecondsMeasured = 12;   // past the keyframe at the tenth second

struct BundledShip {
    GameParameters params;
    Model model;
    bool loaded = false;

    BundledShip()
    {
        const wxString scene = BenchSceneDirectory();
        unsigned int textures[kTextureTableSize] = {};
        int textureCount = 0;
        NoPicturesHost noPictures;
        loaded = ReadGameParameters(scene + "/param.txt", params) == ParamFileStatus::Loaded &&
                 model.Load(scene + "/ship1.kzm", textures, textureCount, noPictures);
    }
};

// One iteration is one second of a round: its ticks and the frames between them.
void RunSeconds(benchmark::State& state, RoundRecorder* recorder)
{
    static const BundledShip ship;
    if (!ship.loaded) {
        state.SkipWithError("no bundled scene");
        return;
    }
    GameRandomSequence() = GameRandomState::Seeded(1);
    ArenaRound round(ship.model, ship.params, kShips, 1, GameRandom);
    round.RecordInto(recorder, 0);
    round.Start();
    for (auto _ : state) {
        for (int t = 0; t < kTicksPerSecond; ++t) {
            round.Step(1.0f / kTicksPerSecond);
        }
    }
    if (recorder != nullptr) {
        state.counters["bytes_per_s"] = double(EncodeReplay(recorder->Recording()).size()) / kSecondsMeasured;
    }
}

void BM_RoundSecond(benchmark::State& state) { RunSeconds(state, nullptr); }
BENCHMARK(BM_RoundSecond)->Iterations(kSecondsMeasured)->Unit(benchmark::kMillisecond);

void BM_RoundSecondRecorded(benchmark::State& state)
{
    RoundRecorder recorder;
    RunSeconds(state, &recorder);
}
BENCHMARK(BM_RoundSecondRecorded)->Iterations(kSecondsMeasured)->Unit(benchmark::kMillisecond);

// The goal: recording costs at most 2 % of the tick, R <= 1.02.
const bool kGoal = RegisterGoal("recording", "BM_RoundSecondRecorded", "BM_RoundSecond");

}  // namespace
