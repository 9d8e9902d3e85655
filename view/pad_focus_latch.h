// pad_focus_latch.h -- buttons held while the view had no focus act only once they have been let go
#pragma once

#include "view/pad_state.h"

// Without it, a button or trigger held through a dialog would act when the view gets the focus back: the
// round would start firing, or in another gun mode. Sticks are not latched: they steer as they stand.
class PadFocusLatch {
public:
    // What of `held` may act, given whether the view has the focus now. Nothing acts without the focus.
    PadState Filter(const PadState& held, bool focused)
    {
        if (!focused) {
            m_hadFocus = false;
            return PadState{};
        }
        if (!m_hadFocus) {
            m_keys = held.keys;
            m_buttons = held.buttons;
            m_fire = held.fire;
            m_hadFocus = true;
        }
        m_keys &= held.keys;
        m_buttons &= held.buttons;
        m_fire = m_fire && held.fire;
        PadState acting = held;
        acting.keys &= ~m_keys;
        acting.buttons &= ~m_buttons;
        acting.fire = held.fire && !m_fire;
        return acting;
    }

    // Whatever is held at the next read counts as held through a time the view did not watch the pads.
    void LatchHeld() { m_hadFocus = false; }

private:
    bool m_hadFocus = true;
    std::uint32_t m_keys = 0;  // held since the focus came back, not let go yet
    std::uint32_t m_buttons = 0;
    bool m_fire = false;
};
