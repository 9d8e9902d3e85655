// bench_frame.cpp -- the game view's frame in a 64-ship fight, against the frame that no game can avoid
#include "tools/bench/bench_goals.h"
#include "tools/bench/fight_bench.h"

#include <benchmark/benchmark.h>

namespace {

template <typename DrawFrame>
void RunFrames(benchmark::State& state, DrawFrame draw)
{
    FightBench* bench = FightBench::Get(state);
    if (bench == nullptr) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench->Tick();
        state.ResumeTiming();
        draw(*bench);
    }
    state.SetLabel(bench->Renderer());
}

void BM_CombatFrame(benchmark::State& state)
{
    RunFrames(state, [](FightBench& bench) { bench.DrawCombatFrame(); });
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMillisecond);

// The same frame with the HUD hidden (H), so that the HUD's own share shows beside the goal's ratio.
void BM_CombatFrameWithoutHud(benchmark::State& state)
{
    FightBench* bench = FightBench::Get(state);
    if (bench != nullptr) {
        bench->View().ShowHud(false);
    }
    RunFrames(state, [](FightBench& fight) { fight.DrawCombatFrame(); });
    if (bench != nullptr) {
        bench->View().ShowHud(true);
    }
}
BENCHMARK(BM_CombatFrameWithoutHud)->Unit(benchmark::kMillisecond);

void BM_UnavoidableFrame(benchmark::State& state)
{
    RunFrames(state, [](FightBench& bench) { bench.DrawUnavoidableFrame(); });
}
BENCHMARK(BM_UnavoidableFrame)->Unit(benchmark::kMillisecond);

const bool kGoal = RegisterGoal("frame", "BM_CombatFrame", "BM_UnavoidableFrame");
const bool kHudShare = RegisterGoal("frame without HUD", "BM_CombatFrameWithoutHud", "BM_UnavoidableFrame");

}  // namespace
