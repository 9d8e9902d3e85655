// event_loop_run.h -- a window in the toolkit's own event loop, or a game round in it, timed against the wall clock
#pragma once

#include <functional>

class TuTFormArea;
class wxWindow;

struct EventLoopRun {
    double gameSeconds = 0.0;  // tick time the game view counted by the start of its last idle turn; 0 for another
                               // window
    double wallSeconds = 0.0;  // from before `start` to the start of the window's last idle turn
    long idleTurns = 0;        // the window's
    long paints = 0;           // the window's
};

// Calls start, then runs a nested toolkit event loop for the given time, as the program's main loop runs, and
// counts the window's idle turns and paints. The wall clock starts before `start` and is read at each idle
// turn before the window's own idle handler runs, and so is `atTurn`.
EventLoopRun RunEventLoop(wxWindow& window, int milliseconds, const std::function<void()>& start = {},
                          const std::function<void(EventLoopRun&)>& atTurn = {});

// The same for the game view, whose idle turns tick and whose ticks' repaints draw frames: it counts the game
// time too, read with the wall clock at the start of each turn, so that a tick the machine delays after the
// reading does not count against it: the game time cannot pass the wall time and should miss none of it.
EventLoopRun RunEventLoop(TuTFormArea& view, int milliseconds, const std::function<void()>& startRound);
