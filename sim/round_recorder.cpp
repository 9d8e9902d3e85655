// round_recorder.cpp -- always on, in memory: every round from New Game to its end as a replay
#include "sim/round_recorder.h"

#include "sim/replay_segment.h"
#include "sim/round_state.h"

#include <cmath>

namespace {

// Records a round as it is played, appending events to the open segment in m_replay.lastEvents.
// Begin stores the first keyframe; until then, and after Finish or Stop, the other recording calls
// do nothing. BeforeTick and AfterTick go around each tick, and AfterTick adds the checkpoints and
// keyframes. Ticks and frames each have their own running dt value.
int64_t WholeCheckpoints(double seconds) { return static_cast<int64_t>(std::floor(seconds / kCheckpointSeconds)); }

}  // namespace

void RoundRecorder::Begin(const GameRound& round, const SceneDigest& scene)
{
    m_replay = ReplayRecording{};
    m_replay.scene = scene;
    m_recording = true;
    m_lastTick = m_lastFrame = 0;
    m_startSeconds = round.Seconds();
    m_checkpoints = 0;
    m_lastControls = round.Ships().empty() ? PlayerControls{} : PlayerControls::Of(*round.Ships()[0]);
    // m_lastState may still hold an earlier round's bytes, which does no harm because keyframe 0
    // is kept whole.
    AddKeyframe(round);
}

void RoundRecorder::BeforeTick(const GameRound& round, float dt)
{
    if (!m_recording) {
        return;
    }
    ByteWriter out(m_replay.lastEvents);
    const PlayerControls now = PlayerControls::Of(*round.Ships()[0]);
    if (now != m_lastControls) {
        out.VarUint(ReplayEventHead(kEventControls, 0));
        now.Write(out);
    }
    out.VarUint(ReplayEventHead(kEventTick, DtPayload(dt, m_lastTick)));
}

void RoundRecorder::AfterTick(const GameRound& round)
{
    if (!m_recording) {
        return;
    }
    // Read after the tick, so that a control the tick itself changed is not taken for the player's
    // at the next BeforeTick.
    m_lastControls = PlayerControls::Of(*round.Ships()[0]);
    m_replay.seconds = round.Seconds();
    const int64_t whole = WholeCheckpoints(m_replay.seconds - m_startSeconds);
    if (whole == m_checkpoints) {
        return;
    }
    // Going from 9 to 10 changes the quotient from 0 to 1 and takes a keyframe; 10 to 11 does not.
    // A tick that skips from 9 to 11 still takes one, with a single checkpoint.
    const bool keyframe = whole / kCheckpointsPerKeyframe != m_checkpoints / kCheckpointsPerKeyframe;
    m_checkpoints = whole;
    ByteWriter out(m_replay.lastEvents);
    out.VarUint(ReplayEventHead(kEventMark, kMarkCheckpoint));
    // The checkpoint precedes the keyframe mark, so the player compares its round before it may
    // reload it. Both must be written before AddKeyframe, which packs and clears these events.
    out.U64(ShipStateChecksum(round));
    ++m_replay.checkpoints;
    if (keyframe) {
        out.VarUint(ReplayEventHead(kEventMark, kMarkKeyframe));
        AddKeyframe(round);
    }
}

void RoundRecorder::Frame(float dt)
{
    if (!m_recording) {
        return;
    }
    ByteWriter out(m_replay.lastEvents);
    out.VarUint(ReplayEventHead(kEventFrame, DtPayload(dt, m_lastFrame)));
}

void RoundRecorder::Finish(const GameRound& round)
{
    if (!m_recording) {
        return;
    }
    // The ending tick has no AfterTick: its time is kept here, so that the length is the round's.
    m_replay.seconds = round.Seconds();
    m_replay.scores = round.Scores().utf8_string();
    m_recording = false;
}

void RoundRecorder::AddKeyframe(const GameRound& round)
{
    // The segment before it is full: deflated once, it takes a few bytes a tick.
    if (!m_replay.keyframes.empty()) {
        ReplayKeyframe& last = m_replay.keyframes.back();
        last.segment = PackSegment(m_replay.lastEvents, last.segmentBytes);
        m_replay.lastEvents.clear();
    }
    ReplayKeyframe keyframe;
    keyframe.lastTick = m_lastTick;
    keyframe.lastFrame = m_lastFrame;
    keyframe.seconds = round.Seconds();
    std::vector<uint8_t> state;
    ByteWriter out(state);
    WriteRoundState(round, GameRandomSequence(), out);
    // This must run before push_back, while size() is still the new keyframe's index, and before
    // m_lastState is replaced, since a difference is taken from the previous state.
    keyframe.state = KeptKeyframeState(m_replay.keyframes.size(), state, m_lastState);
    m_replay.keyframes.push_back(std::move(keyframe));
    m_lastState = std::move(state);
}
