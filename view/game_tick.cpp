// game_tick.cpp -- the game advances one tick per idle turn, timed by the round clock
#include "view/tu_t_form_area.h"

#include "sim/battle_tick.h"

#include <cstdlib>

namespace {

constexpr float kSecondsPerMinute = 60.0f;

}  // namespace

void TuTFormArea::OnIdle(wxIdleEvent& event)
{
    // No timer and no frame cap: the idle loop itself drives the game.
    event.RequestMore();
    PollPads();
    if (Tick(m_roundClock->Time() * 0.001f)) {
        // The next tick measures from here, so the frame drawn in between counts and this tick does not.
        m_roundClock->Start(0);
    }
}

bool TuTFormArea::Tick(float dt)
{
    // Before the first paint on some platforms there are no ships yet.
    if (*m_running == 0 || m_sceneLoaded == 0) {
        return false;
    }
    Refresh(false);
    CountRoundTime(dt);
    const TickPilots pilots{m_aiEnabled, m_playerKind};
    RunShipTick(m_ships, m_shipCount, dt, m_shipModels[kShipModel], pilots, std::rand);
    PassOnSounds();
    return true;
}

void TuTFormArea::CountRoundTime(float dt)
{
    // At most one minute per tick: after a long tick the following ticks count the rest.
    m_secondAccum += dt;
    if (m_secondAccum > kSecondsPerMinute) {
        m_secondAccum -= kSecondsPerMinute;
        ++m_minuteCount;
        if (m_minuteCount > m_timeLimit) {
            EndRound();
        }
    }
}
