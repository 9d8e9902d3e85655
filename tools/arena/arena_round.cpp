// arena_round.cpp -- a computer-only round with no window, run through the game's own simulation
#include "tools/arena/arena_round.h"

#include "sim/battle_tick.h"
#include "sim/fleet.h"
#include "sim/frame_effects.h"

#include <algorithm>

namespace {

constexpr int kFleetSize = 64;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kComputerFliesShipZero = 1;

}  // namespace

ArenaRound::ArenaRound(const Model& shipModel, const GameParameters& params, unsigned shipCount, int minutes,
                       RandomDraw draw)
    : m_shipModel(shipModel),
      m_params(params),
      m_shipCount(std::clamp(shipCount, 1u, static_cast<unsigned>(kFleetSize))),
      m_timeLimit(std::max(minutes, 1)),
      m_draw(draw),
      m_shipRadius(shipModel.GetBoundingSphere().radius)
{
    CreateFleet(m_ships, shipModel, kFleetSize);
}

void ArenaRound::Start()
{
    m_roundTime = RoundTime{1, 0.0};
    ScatterShips(m_ships, m_shipCount, m_shipRadius, m_draw);
    TuneShips(m_ships, m_shipCount, m_params);
    m_aiEnabled = 1;
    m_over = false;
    m_sinceFrame = 0.0;
    m_wasAlive.assign(m_shipCount, 1);
    m_minutes.assign(1, ArenaMinute{});
}

bool ArenaRound::Tick(float dt)
{
    if (m_over) {
        return false;
    }
    if (m_roundTime.Count(dt, m_timeLimit)) {
        m_over = true;
        m_aiEnabled = 0;
        ReleaseControls(m_ships, m_shipCount);
        return false;
    }
    if (static_cast<int>(m_minutes.size()) < m_roundTime.minuteCount) {
        m_minutes.push_back(ArenaMinute{});
    }
    const TickPilots pilots{m_aiEnabled, kComputerFliesShipZero};
    int killsBefore = 0;
    for (unsigned i = 0; i < m_shipCount; ++i) {
        killsBefore += m_ships[i]->GetKills();
    }
    m_minutes.back().hits += RunShipTickInSteps(m_ships, m_shipCount, dt, m_shipModel, pilots, m_draw);
    int killsAfter = 0;
    for (unsigned i = 0; i < m_shipCount; ++i) {
        killsAfter += m_ships[i]->GetKills();
    }
    m_minutes.back().kills += killsAfter - killsBefore;
    CountDeaths();
    return true;
}

void ArenaRound::Frame(float dt)
{
    RunFrameWithoutDrawing(m_ships, m_shipCount, dt, m_shipRadius, m_draw);
    CountDeaths();
}

bool ArenaRound::Step(float dt)
{
    if (!Tick(dt)) {
        return false;
    }
    m_sinceFrame += dt;
    if (m_sinceFrame >= kFrameSeconds) {
        Frame(static_cast<float>(m_sinceFrame));
        m_sinceFrame = 0.0;
    }
    return true;
}

void ArenaRound::CountDeaths()
{
    // A death is a living ship that stops living; the respawn after its explosion makes it alive again.
    for (unsigned i = 0; i < m_shipCount; ++i) {
        const char alive = m_ships[i]->IsAlive() ? 1 : 0;
        if (m_wasAlive[i] && !alive) {
            ++m_minutes.back().deaths;
        }
        m_wasAlive[i] = alive;
    }
}
