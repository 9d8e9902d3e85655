// replay_player.cpp -- plays a recorded round again on a GameRound, event by event, checking its checkpoints
#include "sim/replay_player.h"

#include "sim/player_controls.h"
#include "sim/round_state.h"

#include <cmath>
#include <limits>
#include <vector>

// Plays a recorded round by decoding one event at a time and applying it to the live round. Next
// reads at m_at in the unpacked segment: ticks and controls go to the round, frames to the caller,
// and marks compare checksums or move on to the next segment. LoadKeyframe sets the round, both
// running dt values and the reading position together, so restarts, seeks and recovery from drift
// go through it. Restart comes before the first Next, since a new player holds no events.
bool ReplayPlayer::Restart()
{
    if (!LoadKeyframe(0)) {
        return false;
    }
    m_checkpointsMet = m_checkpointsMissed = 0;
    m_drifting = false;
    m_lastDrift = 0.0f;
    return true;
}

bool ReplayPlayer::LoadKeyframe(size_t index)
{
    if (index >= m_replay.keyframes.size()) {
        return false;
    }
    const ReplayKeyframe& keyframe = m_replay.keyframes[index];
    std::vector<uint8_t> state;
    if (!m_replay.KeyframeState(index, state)) {
        return false;
    }
    ByteReader in(state.data(), state.size());
    // The events are unpacked before the round is written, so a segment that does not unpack
    // leaves the round as it was.
    if (!EnterSegment(index) || !ReadRoundState(in, m_round, GameRandomSequence())) {
        return false;
    }
    // Events store each dt as a difference, so decoding from here needs the running values as they
    // stood at this keyframe.
    m_lastTick = keyframe.lastTick;
    m_lastFrame = keyframe.lastFrame;
    m_broken = false;
    return true;
}

bool ReplayPlayer::EnterSegment(size_t index)
{
    // A segment already held is only rewound, not unpacked again. The empty test covers a new
    // player, whose m_segment is 0 before anything is loaded.
    if (index != m_segment || m_events.empty()) {
        std::vector<uint8_t> events;
        if (!m_replay.SegmentEvents(index, events)) {
            return false;
        }
        m_events = std::move(events);
        m_segment = index;
    }
    m_at = 0;
    return true;
}

ReplayPlayer::Step ReplayPlayer::Next(const ReplayFrameShare& frameShare, const std::function<void()>& onOver)
{
    if (IsAtEnd()) {
        return Step::End;
    }
    ByteReader in(m_events.data() + m_at, m_events.size() - m_at);
    const ReplayEvent event = ReadReplayEvent(in);
    if (!in.Ok()) {
        m_broken = true;
        return Step::End;
    }
    // What is left unread gives the next event's start: of 100 bytes with 40 left, m_at becomes
    // 60.
    m_at = m_events.size() - in.Left();
    switch (event.kind) {
    case kEventTick:
        m_round.Tick(DtFromPayload(event.payload, m_lastTick), GameRandom, onOver);
        return Step::Tick;
    case kEventFrame:
        frameShare(DtFromPayload(event.payload, m_lastFrame));
        return Step::Frame;
    case kEventControls:
        if (!m_round.Ships().empty()) {
            event.controls.ApplyTo(*m_round.Ships()[0]);
        }
        break;
    case kEventMark:
        if (event.payload == kMarkKeyframe) {
            PassKeyframe();
        } else {
            ++m_checkpointsMet;
            // The recorded sum was taken right after the tick before this mark, so it must be
            // compared before another tick runs. A miss does not stop playing.
            if (event.checksum != ShipStateChecksum(m_round)) {
                ++m_checkpointsMissed;
                m_drifting = true;
            }
        }
        break;
    }
    return Step::Mark;
}

void ReplayPlayer::PassKeyframe()
{
    // Each keyframe mark ends a segment; the next starts at the keyframe taken there, which a drifting round
    // takes and is on again.
    const size_t index = m_segment + 1;
    if (index >= m_replay.keyframes.size()) {
        m_broken = true;
        return;
    }
    // A round still on course keeps its own state and running dt values, which the recorder
    // carries across the mark too; only the events change.
    if (!m_drifting) {
        m_broken = !EnterSegment(index);
        return;
    }
    // The places are copied first because LoadKeyframe overwrites the matrices.
    std::vector<Vec3f> places;
    for (unsigned i = 0; i < m_round.TakingPartCount(); ++i) {
        const Matrix4f& m = m_round.Ships()[i]->GetMatrix();
        places.push_back({m[12], m[13], m[14]});
    }
    if (!LoadKeyframe(index)) {
        m_broken = true;
        return;
    }
    float largest = places.size() == m_round.TakingPartCount() ? 0.0f : std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < places.size() && i < m_round.TakingPartCount(); ++i) {
        const Matrix4f& m = m_round.Ships()[i]->GetMatrix();
        const float d = std::hypot(m[12] - places[i].x, m[13] - places[i].y, m[14] - places[i].z);
        // std::max(largest, NaN) would return largest and hide a ship whose place is not a number.
        largest = std::isnan(d) ? std::numeric_limits<float>::infinity() : std::max(largest, d);
    }
    m_lastDrift = largest;
    m_drifting = false;
}

void ReplayPlayer::SeekTo(double seconds, const ReplayFrameShare& frameShare, const std::function<void()>& onOver)
{
    StartSeek(seconds);
    while (!IsAtEnd() && Seconds() < seconds) {
        Next(frameShare, onOver);
    }
}

void ReplayPlayer::StartSeek(double seconds)
{
    size_t index = 0;
    // The last match wins. With keyframes at 0, 10 and 20 seconds, 15 picks the one at 10; a
    // player already at 12 then plays on without loading it.
    for (size_t k = 0; k < m_replay.keyframes.size(); ++k) {
        if (m_replay.keyframes[k].seconds - StartSeconds() <= seconds) {
            index = k;
        }
    }
    // Seeking forward from before that keyframe, or back at all, starts from it.
    if (seconds < Seconds() || m_replay.keyframes[index].seconds - StartSeconds() > Seconds()) {
        if (!LoadKeyframe(index)) {
            m_broken = true;
            return;
        }
        m_drifting = false;
    }
}
