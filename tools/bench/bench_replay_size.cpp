// bench_replay_size.cpp -- what a replay costs in bytes, and in time to watch: the real loop's own recording,
// arena rounds ticked with uneven dts as the game measures them, at a chosen tick rate, and one of them watched
#include "sim/game_clock.h"
#include "sim/game_random.h"
#include "sim/replay_file.h"
#include "tools/arena/arena_replay.h"
#include "tools/arena/arena_round.h"
#include "tools/bench/bench_scene.h"
#include "tools/bench/fight_bench.h"
#include "tools/harness/event_loop_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

constexpr int kRealLoopMilliseconds = 20000;
constexpr int kLapsTimed = 200000;
constexpr double kBytesPerMB = 1e6;
constexpr unsigned kWatchedShips = 64;

// Ticks timed as the game's idle loop times them, over their mean, in the order they ran: the arena rounds
// tick with them, scaled to their own rate, so that their events are as uneven as the game's.
std::vector<double> g_relativeDts;
ReplayRecording g_watched;  // the last arena round of kWatchedShips

std::vector<float> TickDts(const ReplayRecording& replay)
{
    std::vector<float> dts;
    std::vector<uint8_t> events;
    for (size_t k = 0; k < replay.keyframes.size() && replay.SegmentEvents(k, events); ++k) {
        uint32_t last = replay.keyframes[k].lastTick;
        ByteReader in(events.data(), events.size());
        while (in.Ok() && !in.AtEnd()) {
            const ReplayEvent event = ReadReplayEvent(in);
            if (event.kind == kEventTick) {
                dts.push_back(DtFromPayload(event.payload, last));
            }
        }
    }
    return dts;
}

// The standard deviation over the mean.
double Spread(const std::vector<float>& values)
{
    double sum = 0.0, squares = 0.0;
    for (const float value : values) {
        sum += value;
        squares += static_cast<double>(value) * value;
    }
    const double n = static_cast<double>(values.size());
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, squares / n - mean * mean)) / mean;
}

double Minutes(const ReplayRecording& replay) { return (replay.seconds - replay.keyframes.front().seconds) / 60.0; }

// What the recording holds in memory, as allocated.
size_t MemoryBytes(const ReplayRecording& replay)
{
    size_t bytes = replay.lastEvents.capacity() + replay.keyframes.capacity() * sizeof(ReplayKeyframe);
    for (const ReplayKeyframe& keyframe : replay.keyframes) {
        bytes += keyframe.state.capacity() + keyframe.segment.capacity();
    }
    return bytes;
}

void SizeCounters(benchmark::State& state, const ReplayRecording& replay, size_t ticks)
{
    const double file = static_cast<double>(EncodeReplay(replay).size());
    double keyframes = 0.0;
    for (const ReplayKeyframe& keyframe : replay.keyframes) {
        keyframes += static_cast<double>(keyframe.state.size());
    }
    state.counters["minutes"] = Minutes(replay);
    state.counters["file_MB"] = file / kBytesPerMB;
    state.counters["file_MB_per_min"] = file / kBytesPerMB / Minutes(replay);
    state.counters["keyframes_MB_per_min"] = keyframes / kBytesPerMB / Minutes(replay);
    state.counters["events_B_per_tick"] = (file - keyframes) / static_cast<double>(ticks);
    state.counters["memory_MB"] = static_cast<double>(MemoryBytes(replay)) / kBytesPerMB;
    state.counters["memory_MB_per_hour"] = static_cast<double>(MemoryBytes(replay)) / kBytesPerMB * 60.0 / Minutes(replay);
}

void BM_ReplayOfTheRealLoop(benchmark::State& state)
{
    FightBench* bench = FightBench::Get(state);
    if (bench == nullptr) {
        return;
    }
    EventLoopRun run;
    for (auto _ : state) {
        run = RunEventLoop(bench->View(), kRealLoopMilliseconds, [bench] { bench->StartRound(); });
    }
    const ReplayRecording& replay = bench->View().GetRecording();
    const std::vector<float> dts = TickDts(replay);
    if (dts.empty() || run.wallSeconds <= 0.0) {
        state.SkipWithError("the real loop recorded no ticks");
        return;
    }
    state.counters["ticks_per_s"] = static_cast<double>(dts.size()) / run.wallSeconds;
    state.counters["dt_spread"] = Spread(dts);
    SizeCounters(state, replay, dts.size());
}
BENCHMARK(BM_ReplayOfTheRealLoop)->Iterations(1)->Unit(benchmark::kSecond);

// A 64-ship arena round whose every tick's dt is the wall clock's lap since the last, as in the game's idle
// loop: the ticks' own uneven cost on this machine under its load, at its own rate.
void BM_TickLaps(benchmark::State& state)
{
    const BundledShip& ship = BenchShip();
    if (!ship.loaded) {
        state.SkipWithError("no bundled scene");
        return;
    }
    std::vector<float> laps;
    for (auto _ : state) {
        GameRandomSequence() = GameRandomState::Seeded(1);
        ArenaRound round(ship.model, ship.params, kWatchedShips, 60, GameRandom);
        round.Start();
        GameClock clock;
        laps.clear();
        for (int i = 0; i < kLapsTimed; ++i) {
            laps.push_back(static_cast<float>(clock.Lap()));
            round.Step(laps.back());
        }
    }
    double sum = 0.0;
    for (const float lap : laps) {
        sum += lap;
    }
    const double mean = sum / static_cast<double>(laps.size());
    g_relativeDts.clear();
    for (const float lap : laps) {
        g_relativeDts.push_back(lap / mean);
    }
    state.counters["ticks_per_s"] = 1.0 / mean;
    state.counters["dt_spread"] = Spread(laps);
}
BENCHMARK(BM_TickLaps)->Iterations(1)->Unit(benchmark::kSecond);

// Arguments: ships, ticks a second, minutes.
void BM_ReplayOfAnArenaRound(benchmark::State& state)
{
    const BundledShip& ship = BenchShip();
    if (!ship.loaded || g_relativeDts.empty()) {
        state.SkipWithError(ship.loaded ? "needs the timed ticks (BM_TickLaps)" : "no bundled scene");
        return;
    }
    const auto ships = static_cast<unsigned>(state.range(0));
    const double rate = static_cast<double>(state.range(1));
    RoundRecorder recorder;
    size_t ticks = 0;
    for (auto _ : state) {
        GameRandomSequence() = GameRandomState::Seeded(1);
        ArenaRound round(ship.model, ship.params, ships, static_cast<int>(state.range(2)), GameRandom);
        round.RecordInto(&recorder, SceneDigest{});
        round.Start();
        // As the game's clock laps: whole microseconds, the rest carried to the next lap.
        double carried = 0.0;
        float dt = 0.0f;
        do {
            const double exact = g_relativeDts[ticks % g_relativeDts.size()] / rate + carried;
            const auto whole = static_cast<int64_t>(exact * kMicrosecondsPerSecond);
            carried = exact - MicrosecondsToSeconds(whole);
            dt = static_cast<float>(MicrosecondsToSeconds(whole));
            ++ticks;
        } while (round.Step(dt));
    }
    state.counters["ticks_per_s"] = rate;
    SizeCounters(state, recorder.Recording(), ticks);
    if (ships == kWatchedShips) {
        g_watched = recorder.Recording();
    }
}
BENCHMARK(BM_ReplayOfAnArenaRound)->Args({4, 19000, 10})->Args({64, 19000, 10})->Args({64, 3000, 10})
    ->Iterations(1)->Unit(benchmark::kSecond);

// The last 64-ship round played back as vexa-arena --replay plays it: as fast as it goes, without drawing.
void BM_WatchWithoutDrawing(benchmark::State& state)
{
    if (g_watched.keyframes.empty()) {
        state.SkipWithError("needs a 64-ship arena round (BM_ReplayOfAnArenaRound)");
        return;
    }
    ArenaReplayResult result;
    double wall = 0.0, processor = 0.0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        const GameClock clock;
        result = PlayReplayWithoutWindow(g_watched, BenchShip().model, nullptr);
        wall = clock.Seconds();
        processor = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        state.SetIterationTime(wall);
    }
    state.counters["x_real_time"] = Minutes(g_watched) * 60.0 / wall;
    state.counters["x_real_time_cpu"] = Minutes(g_watched) * 60.0 / processor;
    state.counters["checkpoints_missed"] = result.checkpointsMissed;
}
BENCHMARK(BM_WatchWithoutDrawing)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
