// event_loop_run.cpp -- a window in the toolkit's own event loop, or a game round in it, timed against the wall clock
#include "tools/harness/event_loop_run.h"

#include "sim/game_clock.h"
#include "view/tu_t_form_area.h"

#include <wx/evtloop.h>
#include <wx/timer.h>

// Runs a nested event loop around one window and counts its events through handlers bound just for
// that time. The start callback runs before they are bound, so events handled within it are not
// counted, and a one-shot timer ends the loop. The overload for the game view wraps this one and
// uses the two callbacks to measure the round's time.
EventLoopRun RunEventLoop(wxWindow& window, int milliseconds, const std::function<void()>& start,
                          const std::function<void(EventLoopRun&)>& atTurn)
{
    EventLoopRun run;
    const GameClock wall;
    auto countIdle = [&run, &wall, &atTurn](wxIdleEvent& event) {
        ++run.idleTurns;
        run.wallSeconds = wall.Seconds();
        if (atTurn) {
            atTurn(run);
        }
        // Without Skip the event would end here and the window's own idle handler would not run.
        event.Skip();
    };
    auto countPaint = [&run](wxPaintEvent& event) {
        ++run.paints;
        event.Skip();
    };
    if (start) {
        start();
    }
    window.Bind(wxEVT_IDLE, countIdle);
    window.Bind(wxEVT_PAINT, countPaint);
    wxEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(milliseconds);
    loop.Run();
    // The handlers refer to locals of this function, so they must be gone before it returns.
    window.Unbind(wxEVT_IDLE, countIdle);
    window.Unbind(wxEVT_PAINT, countPaint);
    return run;
}

EventLoopRun RunEventLoop(TuTFormArea& view, int milliseconds, const std::function<void()>& startRound)
{
    double gameBefore = 0.0;
    return RunEventLoop(
        static_cast<wxWindow&>(view), milliseconds,
        [&] {
            startRound();
            // Read after the round has started, so that time already on the view's clock is
            // subtracted.
            gameBefore = view.GetRoundSeconds();
        },
        [&](EventLoopRun& run) { run.gameSeconds = view.GetRoundSeconds() - gameBefore; });
}
