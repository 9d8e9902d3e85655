// game_tick.cpp -- the game advances one tick per idle turn, timed by the round clock
#include "view/tu_t_form_area.h"

#include "sim/battle_tick.h"
#include "sim/game_random.h"
#include "view/gl_motion.h"

#include <algorithm>

void TuTFormArea::OnIdle(wxIdleEvent& event)
{
    // A paused game reads nothing and asks for no more turns: it uses no processor, once a replay's seek asked
    // for while paused has reached its time.
    if (m_paused) {
        if (IsWatching() && m_replaySeeking) {
            event.RequestMore(PlayReplayTowardsTarget());
            Refresh(false);
        }
        return;
    }
    PollPads();
    if (IsTicking() && WaitingForFrame()) {
        return;
    }
    // Timed from the start of one idle turn to the start of the next, so that the tick's own work, the
    // frame and everything else in between count: game time is wall time. Time in which no tick runs (no
    // scene yet) is dropped with the lap; a new game restarts the clock after a stop.
    const float dt = static_cast<float>(m_roundClock->Lap());
    Tick(dt);
    // Without a frame cap the idle loop itself drives a running game; with one, the frame timer wakes it. A
    // stopped game, or one whose scene is not loaded yet (behind the start-up boxes), asks for no more turns and
    // burns no processor until New Game or the loaded scene wakes the loop.
    const bool ticking = IsTicking();
    event.RequestMore(ticking && !m_framePacer.IsOn());
    if (ticking && m_framePacer.IsOn()) {
        WakeForNextFrame();
    }
    WatchPadsWhileStopped(ticking);
}

bool TuTFormArea::IsTicking() const { return *m_running != 0 && m_sceneLoaded != 0; }

bool TuTFormArea::Tick(float dt)
{
    if (m_paused) {
        return false;
    }
    // Before the first paint on some platforms there are no ships yet.
    if (!IsTicking()) {
        return false;
    }
    Refresh(false);
    if (IsWatching()) {
        AdvanceReplay(dt);
        return true;
    }
    m_recorder.BeforeTick(m_round, dt);
    m_round.Tick(dt, GameRandom, [this] { EndRound(); });
    m_recorder.AfterTick(m_round);
    if (*m_running != 0) {
        StandInForMissingFrames(dt);
    }
    PassOnSounds();
    return true;
}

void TuTFormArea::StandInForMissingFrames(float dt)
{
    // The ships move, and explosions play, at each frame. A desktop may stop drawing a window without saying
    // so (a compositor that keeps another workspace's windows mapped), and the fight would go on with every
    // ship frozen: once a sub-step's time has passed without a frame, the tick plays the frame's share itself,
    // as the arena does, and the next frame counts its time from here.
    m_sinceFrame += dt;
    if (m_sinceFrame > StandInSeconds()) {
        m_recorder.Frame(m_sinceFrame);
        SimulateFrameWithoutDrawing(m_sinceFrame);
        m_sinceFrame = 0.0f;
        m_renderClock.Restart();
    }
}

// Capped, each tick is a frame's time long by design: only a frame missing for longer is missing.
float TuTFormArea::StandInSeconds() const
{
    return std::max(kMaxShipStepSeconds, static_cast<float>(2.0 * m_framePacer.PeriodSeconds()));
}

void TuTFormArea::SimulateFrameWithoutDrawing(float dt)
{
    // On OpenGL's stack, as drawn frames move the ships, where a context can be made current.
    m_round.FrameWithoutDrawing(dt, GameRandom, MakeContextCurrent() ? ApplyFleetMotionOnGlStack : nullptr);
}
