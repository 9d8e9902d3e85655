// replay_player.h -- plays a recorded round again on a GameRound, event by event, checking its checkpoints
#pragma once

#include "sim/game_round.h"
#include "sim/replay_recording.h"

#include <cstdint>
#include <functional>
#include <vector>

// A frame's share of the simulation, dt seconds after the last. The game applies the motion on OpenGL's stack
// as its frames do; a program without a window runs GameRound::FrameWithoutDrawing.
using ReplayFrameShare = std::function<void(float dt)>;

class ReplayPlayer {
public:
    enum class Step { Tick, Frame, Mark, End };

    // The recording must outlive the player; the round must have its fleet made from the recorded scene's ship.
    ReplayPlayer(const ReplayRecording& replay, GameRound& round) : m_replay(replay), m_round(round) {}

    // Back to New Game's state. False, with nothing changed, when the first keyframe cannot be read.
    bool Restart();
    // Plays the next event: ticks call onOver when they end the round, frames run frameShare. End once every
    // event has been played (or a broken one is met).
    Step Next(const ReplayFrameShare& frameShare, const std::function<void()>& onOver);
    // To the last keyframe at or before `seconds` since New Game, then onward until Seconds() reaches it.
    void SeekTo(double seconds, const ReplayFrameShare& frameShare, const std::function<void()>& onOver);
    // SeekTo's first half: to that keyframe when it lies between here and `seconds`, or when `seconds` lies
    // behind; the events from there on are for the caller to play, as many at a time as it likes.
    void StartSeek(double seconds);

    bool IsAtEnd() const { return (m_at >= m_events.size() && m_segment + 1 >= m_replay.keyframes.size()) || m_broken; }
    // Tick time since New Game, and the recorded round's length in it: to the tick that ended it, or to its
    // last event.
    double Seconds() const { return m_round.Seconds() - StartSeconds(); }
    double Length() const { return m_replay.seconds - StartSeconds(); }

    // The recording has checkpoints at all: without, nothing it plays can be checked.
    bool HasCheckpoints() const { return m_replay.checkpoints > 0; }
    // Checkpoints met so far, and how many of them the played round failed.
    int CheckpointsMet() const { return m_checkpointsMet; }
    int CheckpointsMissed() const { return m_checkpointsMissed; }
    // Since a missed checkpoint, until the next keyframe puts the round back on the recorded fight.
    bool IsDrifting() const { return m_drifting; }
    // The farthest a ship stood from its recorded place when the last keyframe brought the round back; 0 if
    // none had to.
    float LastDrift() const { return m_lastDrift; }
    // The events could not be read on (a broken file that passed the reader's checks).
    bool IsBroken() const { return m_broken; }

private:
    // The round clock's reading at New Game (it counts the first minute as already begun).
    double StartSeconds() const { return m_replay.keyframes.front().seconds; }
    bool LoadKeyframe(size_t index);
    bool EnterSegment(size_t index);
    void PassKeyframe();

    const ReplayRecording& m_replay;
    GameRound& m_round;
    // The segment being played, unpacked, and the place in it.
    size_t m_segment = 0;
    std::vector<uint8_t> m_events;
    size_t m_at = 0;
    uint32_t m_lastTick = 0;
    uint32_t m_lastFrame = 0;
    int m_checkpointsMet = 0;
    int m_checkpointsMissed = 0;
    bool m_drifting = false;
    float m_lastDrift = 0.0f;
    bool m_broken = false;
};
