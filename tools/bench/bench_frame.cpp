// bench_frame.cpp -- the game view's frame in a 64-ship fight, against the frame that no game can avoid
#include "sim/game_clock.h"
#include "tools/bench/bench_goals.h"
#include "tools/bench/fight_bench.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWarmUpFrames = 30;  // untimed before each case: the first frames touch fresh memory
constexpr int kFramesPerSample = 10;
constexpr int kPairs = 15;

using DrawFrame = void (*)(FightBench&);

void CombatFrame(FightBench& bench) { bench.DrawCombatFrame(); }
void UnavoidableFrame(FightBench& bench) { bench.DrawUnavoidableFrame(); }

// The HUD hidden (H) for one frame, so that its own share shows beside the goal's ratio.
void CombatFrameWithoutHud(FightBench& bench)
{
    bench.View().ShowHud(false);
    bench.DrawCombatFrame();
    bench.View().ShowHud(true);
}

// Seconds of `frames` frames, each after its untimed tick.
double FramesSeconds(FightBench& bench, DrawFrame draw, int frames)
{
    double seconds = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        bench.Tick();
        const GameClock clock;
        draw(bench);
        seconds += clock.Seconds();
    }
    return seconds;
}

void RunFrames(benchmark::State& state, DrawFrame draw)
{
    FightBench* bench = FightBench::Get(state);
    if (bench == nullptr) {
        return;
    }
    FramesSeconds(*bench, draw, kWarmUpFrames);
    for (auto _ : state) {
        state.SetIterationTime(FramesSeconds(*bench, draw, 1));
    }
    state.SetLabel(bench->Renderer());
}

void BM_CombatFrame(benchmark::State& state) { RunFrames(state, CombatFrame); }
BENCHMARK(BM_CombatFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CombatFrameWithoutHud(benchmark::State& state) { RunFrames(state, CombatFrameWithoutHud); }
BENCHMARK(BM_CombatFrameWithoutHud)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UnavoidableFrame(benchmark::State& state) { RunFrames(state, UnavoidableFrame); }
BENCHMARK(BM_UnavoidableFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

TimedSample FrameSample(DrawFrame draw)
{
    return [draw] {
        FightBench* bench = FightBench::Shared();
        return bench == nullptr ? -1.0 : FramesSeconds(*bench, draw, kFramesPerSample);
    };
}

PairedSamples FramePairs(DrawFrame measured)
{
    return SampleInPairs(FrameSample(measured), FrameSample(UnavoidableFrame), kPairs);
}

const bool kGoal = RegisterGoal("frame", "BM_CombatFrame/manual_time", "BM_UnavoidableFrame/manual_time",
                                [] { return FramePairs(CombatFrame); });
const bool kHudShare =
    RegisterGoal("frame without HUD", "BM_CombatFrameWithoutHud/manual_time", "BM_UnavoidableFrame/manual_time",
                 [] { return FramePairs(CombatFrameWithoutHud); });

}  // namespace
