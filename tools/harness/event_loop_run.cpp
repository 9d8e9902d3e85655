// event_loop_run.cpp -- a game round in the toolkit's own event loop, timed against the wall clock
#include "tools/harness/event_loop_run.h"

#include <wx/evtloop.h>
#include <wx/timer.h>

EventLoopRun RunEventLoop(TuTFormArea& view, int milliseconds, const std::function<void()>& startRound)
{
    EventLoopRun run;
    const GameClock wall;
    auto countIdle = [&run, &wall](wxIdleEvent& event) {
        ++run.idleTurns;
        run.wallSeconds = wall.Seconds();
        event.Skip();
    };
    auto countPaint = [&run](wxPaintEvent& event) {
        ++run.paints;
        event.Skip();
    };
    startRound();
    const double gameBefore = view.GetRoundSeconds();
    view.Bind(wxEVT_IDLE, countIdle);
    view.Bind(wxEVT_PAINT, countPaint);
    wxEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(milliseconds);
    loop.Run();
    run.gameSeconds = view.GetRoundSeconds() - gameBefore;
    view.Unbind(wxEVT_IDLE, countIdle);
    view.Unbind(wxEVT_PAINT, countPaint);
    return run;
}
