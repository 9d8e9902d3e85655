// event_loop_run.h -- a game round in the toolkit's own event loop, timed against the wall clock
#pragma once

#include "view/tu_t_form_area.h"

#include <functional>

struct EventLoopRun {
    double gameSeconds = 0.0;  // tick time the view counted during the run
    double wallSeconds = 0.0;  // from before the round started to the start of the last idle turn
    long idleTurns = 0;
    long paints = 0;
};

// Calls startRound, then runs a nested toolkit event loop for the given time, as the program's main loop
// runs: idle turns tick, the repaints they ask for draw frames. The wall clock starts before the round and is
// read at each idle turn, just before the view's tick measures its own time: whatever the machine's load, the
// game time cannot pass the wall time and should miss none of it.
EventLoopRun RunEventLoop(TuTFormArea& view, int milliseconds, const std::function<void()>& startRound);
