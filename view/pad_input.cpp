// pad_input.cpp -- game controllers act on ship 0 and the camera as the keys and the mouse button do
#include "view/tu_t_form_area.h"

#include "view/pad_mapping.h"

// Only changes act, so that pads at rest never undo what the keys and the mouse do.
void TuTFormArea::PollPads()
{
    // A paused game takes nothing from the pads; what changes meanwhile acts at the first read after.
    if (m_paused) {
        return;
    }
    // Like the keys, pads serve the view that has the focus; losing it lets go of every control.
    PadState now = m_padLatch.Filter(m_pads != nullptr ? m_pads->Poll() : PadState{}, HasFocus());
    now.fire = now.fire && MouseFliesPlayer();
    SteerByPad(now);
    const std::uint32_t pressed = now.keys & ~m_padState.keys;
    for (std::size_t row = 0; row < std::size(kPadKeys); ++row) {
        if (pressed & (1u << row)) {
            PressKey(kPadKeys[row].keyCode);
        }
    }
    if (now.fire != m_padState.fire) {
        m_round.Ships()[0]->SetTrigger(now.fire ? 1 : 0);
    }
    m_padState = now;
}

// A deflected stick holds its axis on every read, as a held arrow key; coming back to rest releases it.
void TuTFormArea::SteerByPad(const PadState& now)
{
    for (int axis = 0; axis < 2; ++axis) {
        if (now.steer[axis] != 0.0f) {
            HoldStick(axis, now.steer[axis]);
        } else if (m_padState.steer[axis] != 0.0f) {
            ReleaseStick(axis);
        }
    }
}

// A stopped game asks for no idle turns, so a slow timer reads the pads then: the camera and gun mode buttons
// work between rounds, and the loop stays quiet.
void TuTFormArea::WatchPadsWhileStopped(bool ticking)
{
    if (ticking || m_pads == nullptr || !m_pads->HasPads()) {
        m_padTimer.Stop();
    } else if (!m_padTimer.IsRunning()) {
        m_padTimer.Start(kStoppedPadReadMilliseconds);
    }
}

void TuTFormArea::OnPadTimer(wxTimerEvent&)
{
    PollPads();
    WatchPadsWhileStopped(IsTicking());
}
