// replay_recording.h -- one recorded round: its start, the events of its ticks and frames, and its keyframes
#pragma once

#include "sim/player_controls.h"
#include "sim/scene_digest.h"

#include <cstdint>
#include <string>
#include <vector>

// The events, one after another. Each starts with a variable-length number whose low two bits are its kind and
// whose other bits its payload:
//   tick      the payload is the tick's dt (DtPayload)
//   frame     the same for a frame's dt
//   controls  payload 0, then ship 0's PlayerControls, which apply before the next tick
//   mark      payload kMarkCheckpoint then the ShipStateChecksum after the tick before it, or kMarkKeyframe:
//             the next keyframe was taken there, and the events go on in its segment
enum ReplayEventKind : uint8_t { kEventTick = 0, kEventFrame = 1, kEventControls = 2, kEventMark = 3 };
constexpr uint64_t kMarkCheckpoint = 0;
constexpr uint64_t kMarkKeyframe = 1;

// A dt as the events keep it: the difference from the last one kept, of the first of these that gives the same
// float back: its whole microseconds (the game's clocks count them, so a tick costs a byte or so), its whole
// nanoseconds, or the float's bits; the payload's low two bits tell which. Both sides keep `last` from event to
// event.
uint64_t DtPayload(float dt, uint32_t& last);
float DtFromPayload(uint64_t payload, uint32_t& last);
// Whether DtPayload can have made `payload`.
bool IsDtPayload(uint64_t payload);
// The largest payload DtPayload makes.
constexpr uint64_t kMaxDtPayload = (uint64_t{UINT32_MAX} << 3) | 2;

// One event as read.
struct ReplayEvent {
    ReplayEventKind kind = kEventTick;
    uint64_t payload = 0;
    PlayerControls controls;  // of a controls event
    uint64_t checksum = 0;    // of a checkpoint
};
// One event's leading number.
inline uint64_t ReplayEventHead(ReplayEventKind kind, uint64_t payload) { return (payload << 2) | kind; }
// Reads the next event; fails `in` on one that no recorder writes (a dt past kMaxDtPayload, an unknown mark).
ReplayEvent ReadReplayEvent(ByteReader& in);

// Checkpoints after the tick that crosses each second of round time, keyframes after each tenth second.
constexpr double kCheckpointSeconds = 1.0;
constexpr int kCheckpointsPerKeyframe = 10;

// A keyframe of 64 ships takes about a third of this before it is deflated.
constexpr size_t kMaxKeyframeBytes = 1u << 20;
// The first keyframe of each six is kept whole; each other one as its bytes XOR the keyframe's before it, since
// most of a round's state (lasers and sparks at rest, the pilots' settings) stands still for ten seconds.
constexpr size_t kKeyframesPerWhole = 6;

// The whole state of the round at the start of a segment of the events, so that watching can start, seek or
// recover there. A segment runs from its keyframe to the next keyframe's mark, which ends it.
struct ReplayKeyframe {
    uint32_t lastTick = 0;  // the stored dt the next tick and frame differ from (DtPayload)
    uint32_t lastFrame = 0;
    double seconds = 0.0;       // the round's tick time
    std::vector<uint8_t> state; // WriteRoundState, kept as kKeyframesPerWhole says, deflated
    // The segment's events packed and deflated (PackSegment), and their packed size; the last keyframe's
    // events are kept as they are in ReplayRecording::lastEvents instead.
    std::vector<uint8_t> segment;
    uint64_t segmentBytes = 0;
};

struct ReplayRecording {
    SceneDigest scene;
    std::vector<ReplayKeyframe> keyframes;  // the first is New Game's
    std::vector<uint8_t> lastEvents;        // the last keyframe's segment, still open while recording
    double seconds = 0.0;        // the round's tick time at the last event
    std::string scores;          // the score box's text, empty when the round did not reach its end
    int checkpoints = 0;         // in all the segments: none means that nothing played can be checked

    // The events of keyframe k's segment, as they were written. False when they cannot be unpacked.
    bool SegmentEvents(size_t k, std::vector<uint8_t>& events) const;
    // Keyframe k's state as WriteRoundState wrote it, from the whole keyframe at or before it. False when one of
    // them does not inflate.
    bool KeyframeState(size_t k, std::vector<uint8_t>& state) const;
};

// Keyframe k's state kept as kKeyframesPerWhole says, from its state and the one before it (ignored for a
// whole one); and back.
std::vector<uint8_t> KeptKeyframeState(size_t k, const std::vector<uint8_t>& state, const std::vector<uint8_t>& before);
// Keyframe k's state from what was kept and the state before it. False when it does not inflate.
bool KeyframeStateFrom(const ReplayKeyframe& keyframe, size_t k, std::vector<uint8_t>& state);
