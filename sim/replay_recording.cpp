// replay_recording.cpp -- how the events keep each dt
#include "sim/replay_recording.h"

#include "sim/replay_bytes.h"
#include "sim/replay_segment.h"

#include <cmath>

namespace {

constexpr double kNanosecondsPerSecond = 1e9;

float FromNanoseconds(uint32_t nanoseconds) { return static_cast<float>(nanoseconds / kNanosecondsPerSecond); }

bool IsWhole(size_t k) { return k % kKeyframesPerWhole == 0; }

// The bytes XOR those of `before` where it has them.
void XorWith(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& before)
{
    for (size_t i = 0; i < bytes.size() && i < before.size(); ++i) {
        bytes[i] ^= before[i];
    }
}

}  // namespace

uint64_t DtPayload(float dt, uint32_t& last)
{
    const double nanoseconds = std::round(static_cast<double>(dt) * kNanosecondsPerSecond);
    const bool whole = nanoseconds >= 0.0 && nanoseconds <= UINT32_MAX &&
                       FloatBits(FromNanoseconds(static_cast<uint32_t>(nanoseconds))) == FloatBits(dt);
    const uint32_t value = whole ? static_cast<uint32_t>(nanoseconds) : FloatBits(dt);
    const uint64_t payload = (ZigZag(static_cast<int64_t>(value) - last) << 1) | (whole ? 0 : 1);
    last = value;
    return payload;
}

float DtFromPayload(uint64_t payload, uint32_t& last)
{
    last = static_cast<uint32_t>(last + UnZigZag(payload >> 1));
    return (payload & 1) != 0 ? FloatFromBits(last) : FromNanoseconds(last);
}

ReplayEvent ReadReplayEvent(ByteReader& in)
{
    ReplayEvent event;
    const uint64_t head = in.VarUint();
    event.kind = static_cast<ReplayEventKind>(head & 3);
    event.payload = head >> 2;
    switch (event.kind) {
    case kEventTick:
    case kEventFrame:
        if (event.payload > kMaxDtPayload) {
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
    for (size_t j = k - k % kKeyframesPerWhole; j <= k; ++j) {
        if (!KeyframeStateFrom(keyframes[j], j, built)) {
            return false;
        }
    }
    state = std::move(built);
    return true;
}
