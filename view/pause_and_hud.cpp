// pause_and_hud.cpp -- additions to the game: the pause (P, Pause), the HUD over each frame (H) and mute (M)
#include "view/tu_t_form_area.h"

#include "sim/battle_tick.h"
#include "view/hud.h"

#include <wx/app.h>

#include <utility>

bool TuTFormArea::IsHumanFlown(int ship) const
{
    return TickPilots{m_round.IsAiEnabled(), m_round.PlayerKind()}.HumanFlies(static_cast<unsigned>(ship));
}

void TuTFormArea::SetPaused(bool paused)
{
    // The start-up game is no round: it is not paused.
    if (paused == m_paused || (paused && (*m_running == 0 || !m_round.HasStarted()))) {
        return;
    }
    m_paused = paused;
    if (m_soundEffects != nullptr) {
        m_soundEffects->SetPaused(paused);
    }
    if (paused) {
        // The pointer is the player's again while nothing flies.
        m_cursorBeforePause = GetCursor();
        SetCursor(wxCursor(wxCURSOR_ARROW));
    } else {
        SetCursor(m_cursorBeforePause);
        // The paused time counts neither in the round nor in the frame's animations.
        m_roundClock->Restart();
        m_renderClock.Restart();
        // The pads were not read while paused: what is held now acts only once let go, as after a dialog.
        m_padLatch.LatchHeld();
        // The pointer wandered while it was free; steering starts again from the centre, without a jolt.
        if (MouseFliesPlayer()) {
            const wxPoint centre = PointerCentre();
            WarpPointer(centre.x, centre.y);
        }
        wxWakeUpIdle();
    }
    Refresh(false);
}

void TuTFormArea::ShowHud(bool shown)
{
    m_hudShown = shown;
    Refresh(false);
}

void TuTFormArea::SetMuteSwitch(bool muted, std::function<void(bool muted)> onChange)
{
    m_muted = muted;
    m_onMuteChange = std::move(onChange);
    Refresh(false);
}

void TuTFormArea::ToggleMute()
{
    m_muted = !m_muted;
    if (m_onMuteChange) {
        m_onMuteChange(m_muted);
    }
    Refresh(false);
}

void TuTFormArea::DrawHud(float dt)
{
    if (!m_hudShown) {
        return;
    }
    // Physical pixels, as the viewport has them, so that the text is as sharp as the screen.
    const wxSize size = ToPhys(GetClientSize());
    if (size.x > 0 && size.y > 0) {
        m_hud->Draw(*this, size.x, size.y, dt);
    }
}
