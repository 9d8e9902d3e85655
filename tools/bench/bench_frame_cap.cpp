// bench_frame_cap.cpp -- processor time of a 64-ship round in the real event loop, uncapped and capped at 60 and
// 30 frames a second, beside the processor time of drawing as many frames alone
#include "tools/bench/bench_goals.h"
#include "tools/bench/fight_bench.h"
#include "tools/harness/event_loop_run.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kRunMilliseconds = 6000;

// The whole process's, the OpenGL driver's threads included.
double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

struct CapRun {
    int cap = kFrameCapOff;
    EventLoopRun run;
    double processorSeconds = 0.0;     // of the round in the loop
    double framesAloneSeconds = 0.0;   // of drawing its number of frames, one after the other
};

std::vector<CapRun> g_runs;

void BM_CappedRound(benchmark::State& state)
{
    FightBench* bench = FightBench::Get(state);
    if (bench == nullptr) {
        return;
    }
    CapRun result;
    result.cap = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bench->View().SetFrameCap(result.cap);
        const double before = ProcessorSeconds();
        result.run = RunEventLoop(bench->View(), kRunMilliseconds, [bench] { bench->StartRound(); });
        result.processorSeconds = ProcessorSeconds() - before;
        bench->View().SetFrameCap(kFrameCapOff);
        const double aloneBefore = ProcessorSeconds();
        for (long frame = 0; frame < result.run.paints; ++frame) {
            bench->DrawCombatFrame();
        }
        result.framesAloneSeconds = ProcessorSeconds() - aloneBefore;
    }
    state.counters["processor_s_per_s"] = result.processorSeconds / result.run.wallSeconds;
    state.counters["frames_per_s"] = result.run.paints / result.run.wallSeconds;
    state.SetLabel(bench->Renderer());
    g_runs.push_back(result);
}
BENCHMARK(BM_CappedRound)->Arg(kFrameCapOff)->Arg(60)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);

// Goal: capped at 60, at most 1.2 times the frames' own; realtime ratio 0.99 to 1.01 in every case.
std::string CapLines()
{
    std::string lines;
    for (const CapRun& r : g_runs) {
        if (r.run.wallSeconds <= 0.0 || r.framesAloneSeconds <= 0.0) {
            continue;
        }
        char line[256];
        std::snprintf(line, sizeof line,
                      "%sframe cap %d: processor %.3f s per second, its %.0f frames alone %.3f s per second, "
                      "ratio %.2f; realtime ratio %.4f",
                      lines.empty() ? "" : "\n", r.cap, r.processorSeconds / r.run.wallSeconds,
                      r.run.paints / r.run.wallSeconds, r.framesAloneSeconds / r.run.wallSeconds,
                      r.processorSeconds / r.framesAloneSeconds, r.run.gameSeconds / r.run.wallSeconds);
        lines += line;
    }
    return lines;
}

const bool kReported = RegisterSummaryLine(CapLines);

}  // namespace
