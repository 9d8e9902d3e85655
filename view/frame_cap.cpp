// frame_cap.cpp -- an addition to the game: frames a second capped, the swap kept to the display's refresh
#include "view/tu_t_form_area.h"

#include "view/swap_interval.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>

#include <algorithm>
#include <cmath>

void TuTFormArea::SetFrameCap(int framesPerSecond)
{
    if (framesPerSecond == m_frameCap) {
        return;
    }
    const bool wasDisplayRate = m_frameCap == kFrameCapDisplayRate;
    m_frameCap = framesPerSecond;
    double rate = std::max(framesPerSecond, 0);
    if (framesPerSecond == kFrameCapDisplayRate) {
        rate = DisplayRate();
        m_swapIntervalWanted = 1;
    } else if (wasDisplayRate) {
        m_swapIntervalWanted = 0;
    }
    m_framePacer.SetRate(rate);
    m_frameTimer.Stop();
    Refresh(false);
    wxWakeUpIdle();
}

double TuTFormArea::DisplayRate() const
{
    const int display = wxDisplay::GetFromWindow(this);
    const int refresh = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetCurrentMode().refresh;
    return refresh > 0 ? refresh : kFallbackDisplayRate;
}

// At a paint, with the context current: the swap interval belongs to the context and its window.
void TuTFormArea::SyncSwapWithDisplay()
{
    if (m_swapIntervalWanted == m_swapIntervalSet) {
        return;
    }
    m_swapIntervalSet = m_swapIntervalWanted;
    const bool offered = SetSwapInterval(GetXWindow(), m_swapIntervalWanted);
    auto* frame = wxDynamicCast(GetParent(), wxFrame);
    if (!offered && m_swapIntervalWanted != 0 && frame != nullptr && frame->GetStatusBar() != nullptr) {
        frame->SetStatusText(wxString::Format(
            "The display driver offers no VSync: frames are capped at the display's %g a second instead",
            DisplayRate()));
    }
}

// Capped, an early idle turn (an input event's) waits for the frame that is due. A one-shot timer wakes the loop
// then, rather than a sleep, so that keys, the pointer and paints are handled while the loop waits; the pacer's
// absolute due times make up for the timer's whole milliseconds.
bool TuTFormArea::WaitingForFrame()
{
    if (!m_framePacer.IsOn()) {
        return false;
    }
    const auto now = FramePacer::Clock::now();
    if (m_framePacer.Remaining(now).count() > 0.0) {
        WakeForNextFrame();
        return true;
    }
    m_framePacer.Start(now);
    return false;
}

void TuTFormArea::WakeForNextFrame()
{
    const double seconds = m_framePacer.Remaining(FramePacer::Clock::now()).count();
    m_frameTimer.StartOnce(std::max(1, static_cast<int>(std::ceil(seconds * 1000.0))));
}

void TuTFormArea::OnFrameTimer(wxTimerEvent&)
{
    wxWakeUpIdle();
}
