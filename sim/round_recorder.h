// round_recorder.h -- always on, in memory: every round from New Game to its end as a replay
#pragma once

#include "sim/game_round.h"
#include "sim/player_controls.h"
#include "sim/replay_recording.h"
#include "sim/scene_digest.h"

#include <wx/string.h>

// The view and the arena call it around each tick and frame of the round they run, in the order they run them.
class RoundRecorder {
public:
    // New Game: drops the last recording and starts one from the round's state and the game's sequence.
    void Begin(const GameRound& round, const SceneDigest& scene);
    // Before a tick of dt seconds: ship 0's controls if the player changed them, then the tick.
    void BeforeTick(const GameRound& round, float dt);
    // After the tick: a checkpoint, and a keyframe that closes the last segment, at each second and each tenth
    // second it crossed.
    void AfterTick(const GameRound& round);
    // A frame's share of the simulation, dt seconds after the last.
    void Frame(float dt);
    // The round's end, from inside the tick that ended it: its score box's text and its clock at the end.
    // Nothing more is recorded until the next Begin.
    void Finish(const GameRound& round);
    // Stops without an end (watching a replay takes the round over).
    void Stop() { m_recording = false; }

    bool IsRecording() const { return m_recording; }
    // A round has been begun: the current or the last one can be saved.
    bool HasRound() const { return !m_replay.keyframes.empty(); }
    const ReplayRecording& Recording() const { return m_replay; }

private:
    void AddKeyframe(const GameRound& round);

    ReplayRecording m_replay;
    bool m_recording = false;
    PlayerControls m_lastControls;
    uint32_t m_lastTick = 0;
    uint32_t m_lastFrame = 0;
    std::vector<uint8_t> m_lastState;  // the last keyframe's, as written
    double m_startSeconds = 0.0;  // the round clock at New Game
    int64_t m_checkpoints = 0;    // whole seconds since New Game checked so far
};
