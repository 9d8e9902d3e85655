// fight_bench.h -- a shown game view on the bundled scene with 64 computer-flown ships fighting, for the benches
#pragma once

#include "app/game_parameters.h"
#include "view/tu_t_form_area.h"

#include <benchmark/benchmark.h>

#include <string>

class BenchFrame;

// Made once for all benchmarks that need a window: a 1024 x 768 game view, its fight warmed up for ten
// seconds of game time.
class FightBench {
public:
    // Null when there is no display or no scene: the benchmark is then skipped with the reason.
    static FightBench* Get(benchmark::State& state);
    // The same bench, or null, for a goal's samples.
    static FightBench* Shared();

    TuTFormArea& View();

    // A new round of 64 ships on the scene's tuning, as New Game starts it; long enough for any bench unless
    // told otherwise.
    void StartRound(int minutes = 240);

    // One tick and one frame of a 60 Hz game, with fixed time.
    void Tick();
    void DrawCombatFrame();
    // Clear, background, cockpit, swap: what every frame of the game must cost.
    void DrawUnavoidableFrame();

    std::string Renderer() const { return m_renderer; }

private:
    explicit FightBench(const wxString& scene);
    static FightBench* Make(std::string& why);
    static std::string& Failure();  // why Make gave no bench
    void StartFight();
    void Present();

    BenchFrame* m_frame;
    GameParameters m_params;
    std::string m_renderer;
};
