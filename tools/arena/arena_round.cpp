// arena_round.cpp -- a computer-only round with no window, run through the game's own round
#include "tools/arena/arena_round.h"

#include "tools/arena/scripted_pilot.h"

namespace {

// Runs a GameRound tick by tick without a window and sums up hits, kills and deaths by minute.
// Start has to come before the first Tick or Frame, because it fills m_minutes and m_wasAlive,
// which both of them use. Step joins the two: a Tick, then a Frame once enough time has gathered.
constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

ArenaRound::ArenaRound(const Model& shipModel, const GameParameters& params, unsigned shipCount, int minutes,
                       RandomDraw draw)
    : m_params(params), m_shipCount(shipCount), m_minutesLong(minutes), m_draw(draw)
{
    m_round.CreateFleet(shipModel);
}

void ArenaRound::RecordInto(RoundRecorder* recorder, const SceneDigest& scene)
{
    m_recorder = recorder;
    m_scene = scene;
}

void ArenaRound::Start()
{
    m_round.Restart(static_cast<int>(std::min(m_shipCount, static_cast<unsigned>(kFleetSize))), m_minutesLong,
                    m_scripted ? kHumanFliesShip0 : kComputerFliesShip0, m_draw);
    m_round.Tune(m_params);
    if (m_recorder != nullptr) {
        m_recorder->Begin(m_round, m_scene);
    }
    m_over = false;
    m_sinceFrame = 0.0;
    // Sized after Restart, when the round knows its ship count; each ship starts as living.
    m_wasAlive.assign(m_round.ShipCount(), 1);
    m_minutes.assign(1, ArenaMinute{});
}

bool ArenaRound::Tick(float dt)
{
    if (m_over) {
        return false;
    }
    // Ships hold running totals, so this tick's kills are a difference: 7 before and 9 after add
    // 2.
    const int killsBefore = TotalKills();
    // The controls go in before BeforeTick, so the recorder is handed the round with the input
    // this tick will use.
    if (m_scripted) {
        ApplyScriptedControls(m_round.GetShip(0), m_round.Seconds());
    }
    if (m_recorder != nullptr) {
        m_recorder->BeforeTick(m_round, dt);
    }
    const int hits = m_round.Tick(dt, m_draw, [this] {
        m_over = true;
        if (m_recorder != nullptr) {
            m_recorder->Finish(m_round);
        }
    });
    if (m_recorder != nullptr) {
        m_recorder->AfterTick(m_round);
    }
    // The last tick's steps before the end belong to the last minute, as its kills belong to the scores.
    if (!m_over && static_cast<int>(m_minutes.size()) < m_round.MinuteCount()) {
        m_minutes.push_back(ArenaMinute{});
    }
    m_minutes.back().hits += hits;
    m_minutes.back().kills += TotalKills() - killsBefore;
    CountDeaths();
    return !m_over;
}

void ArenaRound::Frame(float dt)
{
    if (m_recorder != nullptr) {
        m_recorder->Frame(dt);
    }
    m_round.FrameWithoutDrawing(dt, m_draw, m_motion);
    // Tick and Frame both look for deaths; the flags in m_wasAlive keep one death from being
    // counted twice.
    CountDeaths();
}

bool ArenaRound::Step(float dt)
{
    if (!Tick(dt)) {
        return false;
    }
    m_sinceFrame += dt;
    if (m_sinceFrame >= kFrameSeconds) {
        // The frame gets all the gathered time, not a fixed sixtieth: with dt 0.01 the second tick
        // makes 0.02, and 0.02 is passed on. No remainder is carried over.
        Frame(static_cast<float>(m_sinceFrame));
        m_sinceFrame = 0.0;
    }
    return true;
}

int ArenaRound::TotalKills() const
{
    int kills = 0;
    for (unsigned i = 0; i < m_round.ShipCount(); ++i) {
        kills += m_round.Ships()[i]->GetKills();
    }
    return kills;
}

void ArenaRound::CountDeaths()
{
    // A death is a living ship that stops living; the respawn after its explosion makes it alive again.
    for (unsigned i = 0; i < m_round.ShipCount(); ++i) {
        const char alive = m_round.Ships()[i]->IsAlive() ? 1 : 0;
        if (m_wasAlive[i] && !alive) {
            ++m_minutes.back().deaths;
        }
        m_wasAlive[i] = alive;
    }
}
