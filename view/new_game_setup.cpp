// new_game_setup.cpp -- a new round: round fields and clocks, the ships scattered round the origin, tuning values
#include "view/tu_t_form_area.h"

#include "app/game_parameters.h"
#include "dialogs/new_game_settings.h"
#include "sim/fleet.h"

#include <wx/app.h>
#include <wx/cursor.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDeathMatch = 0;
constexpr int kControlModeMouse = 1;
constexpr int kThrust = 3;

}  // namespace

void TuTFormArea::StartNewGame(const NewGameSettings& settings, const GameParameters& params)
{
    SetPaused(false);
    if (settings.gameMode == kDeathMatch) {
        RestartRound(settings);
    }
    TuneShips(m_ships, TakingPartCount(), params);
    m_fullThrottle = params.ship_limit_u[kThrust];
    m_aiEnabled = 1;
}

void TuTFormArea::RestartRound(const NewGameSettings& settings)
{
    m_playerKind = settings.playerKind;
    // A record that was never written by the dialog may hold anything; the ship array has 64 ships.
    m_shipCount = static_cast<unsigned>(std::clamp(settings.shipCount, 1, kShipSlots));
    m_timeLimit = std::max(settings.timeMinutes, 1);
    m_roundTime = RoundTime{1, 0.0};
    *m_running = 1;
    m_roundClock->Restart();
    m_renderClock.Restart();
    // A stopped game asks for no idle turns: wake the loop so that the first tick comes at once.
    wxWakeUpIdle();
    SetCursor(wxCursor(wxCURSOR_BLANK));
    *m_controlMode = kControlModeMouse;
    SetFocus();
    ScatterShips(m_ships, TakingPartCount(), m_shipRadius, std::rand);
}

unsigned TuTFormArea::TakingPartCount() const
{
    // No ships exist before the scene is loaded.
    return std::min(m_shipCount, static_cast<unsigned>(m_ships.size()));
}
