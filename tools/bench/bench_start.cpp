// bench_start.cpp -- from a program's start to its first frame: the game on the bundled scene, against a bare
// OpenGL window
//
// Each start is a new process. A preloaded probe library ends it at its first buffer swap and reports the
// time of that swap through a pipe; the programs themselves are the ones that are shipped.
#include "tools/bench/bench_goals.h"
#include "tools/bench/bench_scene.h"
#include "tools/bench/program_run.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kStarts = 15;
constexpr int kFirstFrameTimeoutMs = 60000;

// One home for every start of the run, so that both programs find the caches that a player's second start
// finds. Its configuration store names the bundled scene in the build tree.
const ProgramHome& Home()
{
    static const ProgramHome home(BenchSceneDirectory().utf8_string());
    return home;
}

// The seconds from the program's start to its first frame, or a negative number when it ended or hung
// without one.
double SecondsToFirstFrame(const char* program)
{
    return RunProgram({program}, Home(), true, kFirstFrameTimeoutMs).firstFrameSeconds;
}

// Starts the two programs in turn, so that a change of the machine's load falls on both alike. Empty when
// either drew no frame.
struct StartTimes {
    std::vector<double> game, bareWindow;
    std::string failure;
};

const StartTimes& Starts()
{
    static const StartTimes times = [] {
        StartTimes made;
        const char* const programs[] = {VEXA_BENCH_GAME, VEXA_BENCH_BARE_WINDOW};
        for (const char* program : programs) {
            if (SecondsToFirstFrame(program) < 0.0) {  // the first start fills the caches
                made.failure = std::string(program) + " drew no frame";
                return made;
            }
        }
        for (int start = 0; start < kStarts; ++start) {
            const double game = SecondsToFirstFrame(VEXA_BENCH_GAME);
            const double bareWindow = SecondsToFirstFrame(VEXA_BENCH_BARE_WINDOW);
            if (game < 0.0 || bareWindow < 0.0) {
                made.failure = "a start drew no frame";
                return made;
            }
            made.game.push_back(game);
            made.bareWindow.push_back(bareWindow);
        }
        return made;
    }();
    return times;
}

void ReportStarts(benchmark::State& state, const std::vector<double> StartTimes::*program)
{
    const StartTimes& times = Starts();
    if (!times.failure.empty()) {
        state.SkipWithError(times.failure.c_str());
        return;
    }
    size_t start = 0;
    for (auto _ : state) {
        state.SetIterationTime((times.*program)[start++]);
    }
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    ReportStarts(state, &StartTimes::game);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(kStarts)->Unit(benchmark::kMillisecond);

void BM_BareWindowStartToFirstFrame(benchmark::State& state)
{
    ReportStarts(state, &StartTimes::bareWindow);
}
BENCHMARK(BM_BareWindowStartToFirstFrame)->UseManualTime()->Iterations(kStarts)->Unit(benchmark::kMillisecond);

// The name under which Google Benchmark reports a manually timed run of a fixed number of iterations.
std::string ReportedName(const std::string& benchmark)
{
    return benchmark + "/iterations:" + std::to_string(kStarts) + "/manual_time";
}

// The starts are already taken in pairs, game then bare window, after one untimed start of each.
const bool kGoal =
    RegisterGoal("start", ReportedName("BM_StartToFirstFrame"), ReportedName("BM_BareWindowStartToFirstFrame"), [] {
        const StartTimes& times = Starts();
        return PairedSamples{times.game, times.bareWindow, times.failure};
    });

}  // namespace
