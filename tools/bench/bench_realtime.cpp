// bench_realtime.cpp -- game time against wall time while the real event loop runs a new 64-ship round
#include "tools/harness/event_loop_run.h"
#include "tools/bench/bench_goals.h"
#include "tools/bench/fight_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Plays a new round in the real event loop for ten seconds, then reports how game time kept up
// with wall time. The benchmark leaves its result in g_lastRun, from which RealTimeLine later
// builds the summary line.
constexpr int kRunMilliseconds = 10000;

EventLoopRun g_lastRun;

void BM_RealTimeRound(benchmark::State& state)
{
    FightBench* bench = FightBench::Get(state);
    if (bench == nullptr) {
        return;
    }
    for (auto _ : state) {
        g_lastRun = RunEventLoop(bench->View(), kRunMilliseconds, [bench] { bench->StartRound(); });
    }
    state.counters["game_s"] = g_lastRun.gameSeconds;
    state.counters["ticks_per_s"] = g_lastRun.idleTurns / g_lastRun.wallSeconds;
    state.counters["frames_per_s"] = g_lastRun.paints / g_lastRun.wallSeconds;
    state.SetLabel(bench->Renderer());
}
// One iteration is already a full timed run, so the library is kept from repeating it.
BENCHMARK(BM_RealTimeRound)->Iterations(1)->Unit(benchmark::kSecond);

std::string RealTimeLine()
{
    // Without wall time there is nothing to divide by, and the empty line is not printed.
    if (g_lastRun.wallSeconds <= 0.0) {
        return {};
    }
    char line[128];
    // For example, 9.9 game seconds in 10 wall seconds print as 0.9900.
    std::snprintf(line, sizeof line, "realtime ratio: %.4f (%.0f ticks per second, %.0f frames per second)",
                  g_lastRun.gameSeconds / g_lastRun.wallSeconds, g_lastRun.idleTurns / g_lastRun.wallSeconds,
                  g_lastRun.paints / g_lastRun.wallSeconds);
    return line;
}

const bool kReported = RegisterSummaryLine(RealTimeLine);

}  // namespace
