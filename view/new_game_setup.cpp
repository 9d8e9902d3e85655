// new_game_setup.cpp -- a new round: round fields and clocks, the ships scattered round the origin, tuning values
#include "view/tu_t_form_area.h"

#include "app/game_parameters.h"
#include "dialogs/new_game_settings.h"
#include "view/random_draws.h"

#include <wx/app.h>
#include <wx/cursor.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDeathMatch = 0;
constexpr int kControlModeMouse = 1;
constexpr int kThrust = 3;
constexpr float kStartRadii = 10.0f;  // start cells are centred this many ship radii out along a grid direction

}  // namespace

void TuTFormArea::StartNewGame(const NewGameSettings& settings, const GameParameters& params)
{
    if (settings.gameMode == kDeathMatch) {
        RestartRound(settings);
    }
    for (unsigned i = 0; i < TakingPartCount(); ++i) {
        m_ships[i]->ApplyParameters(params);
    }
    m_fullThrottle = params.ship_limit_u[kThrust];
    m_aiEnabled = 1;
    if (!m_ships.empty()) {
        Ship& player = *m_ships[0];
        player.SetInput(kThrust, params.ship_limit_u[kThrust]);
        player.SelectDamping(kThrust, 0);
    }
}

void TuTFormArea::RestartRound(const NewGameSettings& settings)
{
    m_playerKind = settings.playerKind;
    // A record that was never written by the dialog may hold anything; the ship array has 64 ships.
    m_shipCount = static_cast<unsigned>(std::clamp(settings.shipCount, 1, kShipSlots));
    m_timeLimit = std::max(settings.timeMinutes, 1);
    m_minuteCount = 1;
    m_secondAccum = 0.0;
    *m_running = 1;
    m_roundClock->Restart();
    m_renderClock.Restart();
    // A stopped game asks for no idle turns: wake the loop so that the first tick comes at once.
    wxWakeUpIdle();
    SetCursor(wxCursor(wxCURSOR_BLANK));
    *m_controlMode = kControlModeMouse;
    SetFocus();
    ScatterShips();
}

void TuTFormArea::ScatterShips()
{
    // Each ship starts at a random point of a cube of 20 radii round 10 radii along a grid direction.
    const float reach = kStartRadii * m_shipRadius;
    const float cell = 2.0f * reach;
    for (unsigned i = 0; i < TakingPartCount(); ++i) {
        const Vec3f& direction = DrawGridDirection(std::rand);
        const float ox = cell * DrawFraction(std::rand) - reach;
        const float oy = cell * DrawFraction(std::rand) - reach;
        const float oz = cell * DrawFraction(std::rand) - reach;
        Ship& ship = *m_ships[i];
        ship.SetID(static_cast<int>(i));
        const Vec3f aiPick = DrawAiPick(std::rand);
        ship.Place(reach * direction.x + ox, reach * direction.y + oy, reach * direction.z + oz, aiPick, 0.0f, 0.0f,
                   0.0f, 0.0f);
        ship.SetKills(0);
    }
}

unsigned TuTFormArea::TakingPartCount() const
{
    // No ships exist before the scene is loaded.
    return std::min(m_shipCount, static_cast<unsigned>(m_ships.size()));
}
