// replay_recording.cpp -- how the events keep each dt
#include "sim/replay_recording.h"

#include "sim/game_clock.h"
#include "sim/replay_bytes.h"
#include "sim/replay_segment.h"

#include <cmath>

namespace {

// Turns each dt into a small payload and back, reads single events, and keeps keyframe states
// either whole or as differences. DtPayload and DtFromPayload mirror each other: both advance the
// caller's running value, so events must be decoded in the order they were written, from the same
// starting value. Keyframe states form short chains that KeyframeState rebuilds from the nearest
// whole one.
enum DtForm : uint64_t { kWholeMicroseconds = 0, kWholeNanoseconds = 1, kFloatBits = 2 };
constexpr uint64_t kDtFormBits = 2;
constexpr uint64_t kDtFormMask = (1u << kDtFormBits) - 1;

constexpr double kNanosecondsPerSecond = 1e9;

float FromNanoseconds(uint32_t nanoseconds) { return static_cast<float>(nanoseconds / kNanosecondsPerSecond); }
float FromMicroseconds(uint32_t microseconds) { return static_cast<float>(MicrosecondsToSeconds(microseconds)); }

// The dt's whole units, when there are at most UINT32_MAX of them and they give the same float back.
bool WholeUnits(float dt, double unitsPerSecond, float (*back)(uint32_t), uint32_t& units)
{
    const double whole = std::round(static_cast<double>(dt) * unitsPerSecond);
    // The negated range test also turns away NaN, and it must come before the cast, which is
    // undefined for values out of range. Comparing bits rather than values refuses -0.0, which
    // would come back as 0.0.
    if (!(whole >= 0.0 && whole <= UINT32_MAX) || FloatBits(back(static_cast<uint32_t>(whole))) != FloatBits(dt)) {
        return false;
    }
    units = static_cast<uint32_t>(whole);
    return true;
}

bool IsWhole(size_t k) { return k % kKeyframesPerWhole == 0; }

// The bytes XOR those of `before` where it has them.
void XorWith(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& before)
{
    // Bytes past the end of a shorter `before` stay as they are. Applying the same `before` twice
    // gives the original back.
    for (size_t i = 0; i < bytes.size() && i < before.size(); ++i) {
        bytes[i] ^= before[i];
    }
}

}  // namespace

uint64_t DtPayload(float dt, uint32_t& last)
{
    uint32_t value = 0;
    DtForm form = kWholeMicroseconds;
    if (!WholeUnits(dt, kMicrosecondsPerSecond, FromMicroseconds, value)) {
        form = WholeUnits(dt, kNanosecondsPerSecond, FromNanoseconds, value) ? kWholeNanoseconds : kFloatBits;
        if (form == kFloatBits) {
            value = FloatBits(dt);
        }
    }
    // A value of 17000 after 16000 differs by 1000, which ZigZag makes 2000 and the shift 8000;
    // form 0 adds nothing. The difference is between raw numbers even when the two forms differ,
    // and 64 bits keep it from wrapping.
    const uint64_t payload = (ZigZag(static_cast<int64_t>(value) - last) << kDtFormBits) | form;
    last = value;
    return payload;
}

float DtFromPayload(uint64_t payload, uint32_t& last)
{
    // Undoes DtPayload: 8000 gives back 2000, then 1000, and 16000 becomes 17000.
    last = static_cast<uint32_t>(last + UnZigZag(payload >> kDtFormBits));
    switch (payload & kDtFormMask) {
    case kWholeMicroseconds:
        return FromMicroseconds(last);
    case kWholeNanoseconds:
        return FromNanoseconds(last);
    default:
        return FloatFromBits(last);
    }
}

bool IsDtPayload(uint64_t payload)
{
    return payload <= kMaxDtPayload && (payload & kDtFormMask) <= kFloatBits;
}

// The event is returned even when `in` has failed, so callers must test in.Ok() before using it.
ReplayEvent ReadReplayEvent(ByteReader& in)
{
    ReplayEvent event;
    const uint64_t head = in.VarUint();
    event.kind = static_cast<ReplayEventKind>(head & 3);
    event.payload = head >> 2;
    switch (event.kind) {
    case kEventTick:
    case kEventFrame:
        if (!IsDtPayload(event.payload)) {
            in.Fail();
        }
        break;
    case kEventControls:
        event.controls = PlayerControls::Read(in);
        break;
    case kEventMark:
        if (event.payload == kMarkCheckpoint) {
            event.checksum = in.U64();
        } else if (event.payload != kMarkKeyframe) {
            in.Fail();
        }
        break;
    }
    return event;
}

bool ReplayRecording::SegmentEvents(size_t k, std::vector<uint8_t>& events) const
{
    if (k + 1 == keyframes.size()) {
        events = lastEvents;
        return true;
    }
    return k < keyframes.size() && UnpackSegment(keyframes[k].segment, keyframes[k].segmentBytes, events);
}

std::vector<uint8_t> KeptKeyframeState(size_t k, const std::vector<uint8_t>& state, const std::vector<uint8_t>& before)
{
    if (IsWhole(k)) {
        return Deflate(state);
    }
    std::vector<uint8_t> changes = state;
    XorWith(changes, before);
    return Deflate(changes);
}

bool KeyframeStateFrom(const ReplayKeyframe& keyframe, size_t k, std::vector<uint8_t>& state)
{
    std::vector<uint8_t> kept;
    if (!Inflate(keyframe.state.data(), keyframe.state.size(), kMaxKeyframeBytes, kept)) {
        return false;
    }
    // For a difference, `state` must come in holding keyframe k - 1's bytes; for a whole one its
    // old content is ignored.
    if (!IsWhole(k)) {
        XorWith(kept, state);
    }
    state = std::move(kept);
    return true;
}

bool ReplayRecording::KeyframeState(size_t k, std::vector<uint8_t>& state) const
{
    if (k >= keyframes.size()) {
        return false;
    }
    std::vector<uint8_t> built;
    // For k = 8 this starts at 8 - 2 = 6, which is whole, and applies the differences of 7 and 8.
    // Building apart leaves `state` untouched on failure.
    for (size_t j = k - k % kKeyframesPerWhole; j <= k; ++j) {
        if (!KeyframeStateFrom(keyframes[j], j, built)) {
            return false;
        }
    }
    state = std::move(built);
    return true;
}
