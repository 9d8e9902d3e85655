// replay_recording.h -- one recorded round: its start, the events of its ticks and frames, and its keyframes
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The events, one after another in `events`. Each starts with a variable-length number whose low two bits are
// its kind and whose other bits its payload:
//   tick      the payload is the tick's dt (DtPayload)
//   frame     the same for a frame's dt
//   controls  payload 0, then ship 0's PlayerControls, which apply before the next tick
//   mark      payload kMarkCheckpoint then the ShipStateChecksum after the tick before it, or kMarkKeyframe:
//             the next keyframe was taken there
enum ReplayEventKind : uint8_t { kEventTick = 0, kEventFrame = 1, kEventControls = 2, kEventMark = 3 };
constexpr uint64_t kMarkCheckpoint = 0;
constexpr uint64_t kMarkKeyframe = 1;

// A dt as the events keep it: the difference from the last one kept, of its whole nanoseconds when they give
// the same float back (the game's clocks count nanoseconds, so a tick costs two bytes or so), else of the float's
// bits; the payload's low bit tells which. Both sides keep `last` from event to event.
uint64_t DtPayload(float dt, uint32_t& last);
float DtFromPayload(uint64_t payload, uint32_t& last);
// The largest payload DtPayload makes.
constexpr uint64_t kMaxDtPayload = (uint64_t{UINT32_MAX} << 2) | 1;

// Checkpoints after the tick that crosses each second of round time, keyframes after each tenth second.
constexpr double kCheckpointSeconds = 1.0;
constexpr int kCheckpointsPerKeyframe = 10;

// A keyframe of 64 ships takes about a third of this before it is deflated.
constexpr size_t kMaxKeyframeBytes = 1u << 20;

// The whole state of the round at a point of the events, so that watching can start, seek or recover there.
struct ReplayKeyframe {
    uint64_t eventOffset = 0;   // where the events go on from it
    uint32_t lastTick = 0;  // the stored dt the next tick and frame differ from (DtPayload)
    uint32_t lastFrame = 0;
    double seconds = 0.0;       // the round's tick time
    std::vector<uint8_t> state; // WriteRoundState, deflated
};

struct ReplayRecording {
    uint64_t sceneDigest = 0;
    std::vector<ReplayKeyframe> keyframes;  // the first is New Game's
    std::vector<uint8_t> events;
    double seconds = 0.0;        // the round's tick time at the last event
    std::string scores;          // the score box's text, empty when the round did not reach its end
};
