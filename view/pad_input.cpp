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
    SteerByPad(now);
    std::uint32_t held = PadActions(now);
    if (!MouseFliesPlayer()) {
        held &= ~ActionBit(GameAction::Fire);
    }
    const std::uint32_t pressed = held & ~m_padActions;
    const std::uint32_t released = m_padActions & ~held;
    for (const ActionRow& row : kActionTable) {
        if (row.action == GameAction::Fire && (released & ActionBit(row.action))) {
            // Let go also when the pads stopped firing because the mouse's control ended.
            m_round.Ships()[0]->SetTrigger(0);
        } else if (released & ActionBit(row.action)) {
            ReleaseAction(row.action);
        } else if (pressed & ActionBit(row.action)) {
            PressAction(row.action);
        }
    }
    m_padState = now;
    m_padActions = held;
}

std::uint32_t TuTFormArea::ActionBit(GameAction action)
{
    return 1u << static_cast<int>(action);
}

// The actions the pads hold: by their bound buttons, the axes that act as keys, and the trigger.
std::uint32_t TuTFormArea::PadActions(const PadState& state) const
{
    std::uint32_t held = state.fire ? ActionBit(GameAction::Fire) : 0u;
    for (const ActionRow& row : kActionTable) {
        const int button = m_keyBindings.Of(row.action).padButton;
        if (button != kNoPadButton && (state.buttons & (1u << button))) {
            held |= ActionBit(row.action);
        }
    }
    for (std::size_t row = 0; row < std::size(kPadAxisKeys); ++row) {
        if (state.keys & (1u << row)) {
            held |= ActionBit(kPadAxisKeys[row].action);
        }
    }
    return held;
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
