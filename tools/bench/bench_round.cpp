// bench_round.cpp -- a whole one-minute 64-ship round in the real event loop: the kills its score box shows
#include "tools/harness/event_loop_run.h"
#include "tools/harness/message_box_catcher.h"
#include "tools/bench/bench_goals.h"
#include "tools/bench/fight_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Plays a round through the event loop while a catcher collects its message boxes, reads the
// scores from the last box caught, and keeps them in globals that outlive the benchmark, so that
// the summary line can be built from them later.
constexpr int kRoundMinutes = 1;
constexpr int kRunMilliseconds = kRoundMinutes * 60000 + 5000;  // the round and some to spare

Scores g_scores;
int g_boxesShown = 0;

void BM_OneMinuteRound(benchmark::State& state)
{
    FightBench* bench = FightBench::Get(state);
    if (bench == nullptr) {
        return;
    }
    for (auto _ : state) {
        const MessageBoxCatcher boxes;
        RunEventLoop(bench->View(), kRunMilliseconds, [bench] { bench->StartRound(kRoundMinutes); });
        g_boxesShown = boxes.Count();
        // The last box is read only if there is one, because back() on an empty list is undefined;
        // otherwise the scores are reset.
        g_scores = boxes.Count() > 0 ? ReadScores(boxes.Boxes().back().message) : Scores{};
    }
    state.counters["kills"] = g_scores.TotalKills();
}
BENCHMARK(BM_OneMinuteRound)->Iterations(1)->Unit(benchmark::kSecond);

std::string RoundLine()
{
    // Also true when the benchmark never ran, since the count starts at 0.
    if (g_boxesShown == 0) {
        return {};
    }
    char line[128];
    std::snprintf(line, sizeof line, "one-minute round: %d kills in the score box (%d ships)", g_scores.TotalKills(),
                  static_cast<int>(g_scores.lines.size()));
    return line;
}

// Initialising this constant performs the registration, with no call from a main function.
const bool kReported = RegisterSummaryLine(RoundLine);

}  // namespace
