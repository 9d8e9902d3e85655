// game_round.cpp -- one round without a window, in the order the game runs its steps
#include "sim/game_round.h"

#include "sim/battle_tick.h"
#include "sim/fleet.h"
#include "sim/frame_effects.h"
#include "sim/ship_motion.h"

#include <algorithm>
#include <cmath>

void GameRound::CreateFleet(const Model& shipModel)
{
    m_shipModel = &shipModel;
    m_shipRadius = shipModel.GetBoundingSphere().radius;
    ::CreateFleet(m_ships, shipModel, kFleetSize);
}

void GameRound::Restart(int shipCount, int minutes, int playerKind, RandomDraw draw)
{
    m_playerKind = playerKind;
    // A record that was never written by the dialog may hold anything.
    m_shipCount = static_cast<unsigned>(std::clamp(shipCount, 1, kFleetSize));
    m_timeLimit = std::max(minutes, 1);
    m_roundTime = RoundTime{1, 0.0};
    ScatterShips(m_ships, TakingPartCount(), m_shipRadius, draw);
}

void GameRound::Tune(const GameParameters& params)
{
    TuneShips(m_ships, TakingPartCount(), params);
    m_aiEnabled = 1;
}

int GameRound::Tick(float dt, RandomDraw draw, const std::function<void()>& onOver)
{
    // A tick time that is not finite would reach every ship and the round's minutes: it counts as none.
    dt = std::isfinite(dt) ? dt : 0.0f;
    // The end is found before the ships' steps, so that they fly only the part of the tick before it and
    // nothing moves, fires or scores once the scores are fixed.
    const double leftBefore = m_roundTime.SecondsLeft(m_timeLimit);
    const bool over = m_roundTime.Count(dt, m_timeLimit);
    const float played = over ? static_cast<float>(std::min<double>(dt, leftBefore)) : dt;
    int hits = 0;
    if (m_shipModel != nullptr && (!over || played > 0.0f)) {
        const TickPilots pilots{m_aiEnabled, m_playerKind};
        hits = RunShipTickInSteps(m_ships, m_shipCount, played, *m_shipModel, pilots, draw);
    }
    if (over) {
        End();
        onOver();
    }
    return hits;
}

void GameRound::End()
{
    m_aiEnabled = 0;
    ReleaseControls(m_ships, m_shipCount);
}

void GameRound::AdvanceEffects(unsigned i, float dt, RandomDraw draw)
{
    AdvanceShipEffects(*m_ships[i], dt, m_shipRadius, draw);
}

void GameRound::FrameWithoutDrawing(float dt, RandomDraw draw, FleetMotion motion)
{
    const unsigned count = TakingPartCount();
    (motion != nullptr ? motion : ApplyFleetMotion)(m_ships, count);
    for (unsigned i = 0; i < count; ++i) {
        AdvanceEffects(i, dt, draw);
    }
}

unsigned GameRound::TakingPartCount() const
{
    return std::min(m_shipCount, static_cast<unsigned>(m_ships.size()));
}
