// new_game_setup.cpp -- a new round: round fields and clocks, the ships scattered round the origin, tuning values
#include "view/tu_t_form_area.h"

#include "sim/game_random.h"
#include "sim/tuning_record.h"
#include "view/new_game_settings.h"

#include <wx/app.h>
#include <wx/cursor.h>

#include <algorithm>

void TuTFormArea::StartNewGame(const NewGameSettings& settings, const GameParameters& params)
{
    StopWatching();
    m_watched.reset();
    if (m_replayCutShortAt) {
        m_replayCutShortAt.reset();
        ShowReplayOnStatusLine();
    }
    SetPaused(false);
    if (settings.gameMode == kDeathMatch) {
        RestartRound(settings);
    }
    m_round.Tune(params);
    m_fullThrottle = params.ship_limit_u[kThrust];
    // From here to its end, the round is kept in memory as a replay.
    m_recorder.Begin(m_round, GetSceneDigest(params));
}

void TuTFormArea::RestartRound(const NewGameSettings& settings)
{
    *m_running = 1;
    m_roundClock->Restart();
    m_renderClock.Restart();
    // A stopped game asks for no idle turns: wake the loop so that the first tick comes at once.
    wxWakeUpIdle();
    SetCursor(wxCursor(wxCURSOR_BLANK));
    *m_controlMode = kControlModeMouse;
    SetFocus();
    m_round.Restart(settings.shipCount, settings.timeMinutes, settings.playerKind, GameRandom);
}
