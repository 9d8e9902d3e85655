// bench_recording.cpp -- the cost of recording a replay: a 64-ship round's ticks with and without the recorder
#include "sim/game_clock.h"
#include "sim/game_random.h"
#include "sim/replay_file.h"
#include "tools/arena/arena_round.h"
#include "tools/bench/bench_goals.h"
#include "tools/bench/bench_scene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kShips = 64;
constexpr int kTicksPerSecond = 3000;  // the game's rate in a 64-ship round on a slow machine
constexpr int kSecondsMeasured = 12;   // past the keyframe at the tenth second

// A round of its own for each side, recorded into recorder or not, started on first use.
class TimedRound {
public:
    explicit TimedRound(RoundRecorder* recorder) : m_recorder(recorder) {}

    // Seconds of the wall clock for the next second of the round: its ticks and the frames between them.
    // Negative without the bundled scene.
    double NextSecond()
    {
        const BundledShip& ship = BenchShip();
        if (!ship.loaded) {
            return -1.0;
        }
        if (!m_round) {
            GameRandomSequence() = GameRandomState::Seeded(1);
            m_round = std::make_unique<ArenaRound>(ship.model, ship.params, kShips, 1, GameRandom);
            m_round->RecordInto(m_recorder, SceneDigest{});
            m_round->Start();
        }
        const GameClock clock;
        for (int t = 0; t < kTicksPerSecond; ++t) {
            m_round->Step(1.0f / kTicksPerSecond);
        }
        return clock.Seconds();
    }

private:
    RoundRecorder* m_recorder;
    std::unique_ptr<ArenaRound> m_round;
};

void RunSeconds(benchmark::State& state, RoundRecorder* recorder)
{
    TimedRound round(recorder);
    for (auto _ : state) {
        const double seconds = round.NextSecond();
        if (seconds < 0.0) {
            state.SkipWithError("no bundled scene");
            return;
        }
        state.SetIterationTime(seconds);
    }
    if (recorder != nullptr) {
        state.counters["bytes_per_s"] = double(EncodeReplay(recorder->Recording()).size()) / kSecondsMeasured;
    }
}

void BM_RoundSecond(benchmark::State& state) { RunSeconds(state, nullptr); }
BENCHMARK(BM_RoundSecond)->Iterations(kSecondsMeasured)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RoundSecondRecorded(benchmark::State& state)
{
    RoundRecorder recorder;
    RunSeconds(state, &recorder);
}
BENCHMARK(BM_RoundSecondRecorded)->Iterations(kSecondsMeasured)->UseManualTime()->Unit(benchmark::kMillisecond);

// The name under which Google Benchmark reports a manually timed run of a fixed number of iterations.
std::string ReportedName(const std::string& benchmark)
{
    return benchmark + "/iterations:" + std::to_string(kSecondsMeasured) + "/manual_time";
}

// The goal: recording costs at most 2 % of the tick, R <= 1.02. Second by second, the two rounds in turn,
// past the keyframe at the tenth second.
const bool kGoal = RegisterGoal("recording", ReportedName("BM_RoundSecondRecorded"), ReportedName("BM_RoundSecond"), [] {
    static RoundRecorder recorder;
    static TimedRound recorded(&recorder), plain(nullptr);
    return SampleInPairs([] { return recorded.NextSecond(); }, [] { return plain.NextSecond(); }, kSecondsMeasured, 1);
});

}  // namespace
