// replay_segment.cpp -- a segment of a replay's events as it is kept deflated, in memory and in the file
#include "sim/replay_segment.h"

#include "sim/replay_bytes.h"
#include "sim/replay_recording.h"

namespace {

constexpr unsigned kLowBits = 8;
constexpr uint64_t kLowMask = (1u << kLowBits) - 1;

size_t At(const ByteReader& in, size_t size) { return size - in.Left(); }

}  // namespace

std::vector<uint8_t> JoinPlanes(const std::vector<uint8_t>& rest, const std::vector<uint8_t>& low,
                                const std::vector<uint8_t>& high)
{
    std::vector<uint8_t> packed;
    ByteWriter out(packed);
    out.VarUint(rest.size());
    out.VarUint(low.size());
    packed.insert(packed.end(), rest.begin(), rest.end());
    packed.insert(packed.end(), low.begin(), low.end());
    packed.insert(packed.end(), high.begin(), high.end());
    return packed;
}

std::vector<uint8_t> PackSegment(const std::vector<uint8_t>& events, uint64_t& packedBytes)
{
    std::vector<uint8_t> rest, low, high;
    ByteWriter restOut(rest), highOut(high);
    ByteReader in(events.data(), events.size());
    while (in.Ok() && !in.AtEnd()) {
        const size_t start = At(in, events.size());
        const ReplayEvent event = ReadReplayEvent(in);
        if (event.kind == kEventTick) {
            restOut.VarUint(ReplayEventHead(kEventTick, 0));
            low.push_back(static_cast<uint8_t>(event.payload & kLowMask));
            highOut.VarUint(event.payload >> kLowBits);
        } else {
            rest.insert(rest.end(), events.begin() + static_cast<long>(start),
                        events.begin() + static_cast<long>(At(in, events.size())));
        }
    }
    const std::vector<uint8_t> packed = JoinPlanes(rest, low, high);
    packedBytes = packed.size();
    return Deflate(packed);
}

bool UnpackSegment(const std::vector<uint8_t>& deflated, uint64_t packedBytes, std::vector<uint8_t>& events)
{
    std::vector<uint8_t> packed;
    if (packedBytes > kMaxSegmentBytes || !Inflate(deflated.data(), deflated.size(), packedBytes, packed) ||
        packed.size() != packedBytes) {
        return false;
    }
    ByteReader sizes(packed.data(), packed.size());
    const uint64_t restBytes = sizes.Count(sizes.Left());
    const uint64_t lowBytes = sizes.Count(sizes.Left() - restBytes);
    if (!sizes.Ok()) {
        return false;
    }
    const uint8_t* rest = packed.data() + At(sizes, packed.size());
    const uint8_t* low = rest + restBytes;
    ByteReader in(rest, restBytes), high(low + lowBytes, sizes.Left() - restBytes - lowBytes);
    std::vector<uint8_t> out;
    ByteWriter writer(out);
    size_t ticks = 0;
    while (in.Ok() && !in.AtEnd()) {
        const size_t start = At(in, restBytes);
        const ReplayEvent event = ReadReplayEvent(in);
        if (event.kind != kEventTick) {
            out.insert(out.end(), rest + start, rest + At(in, restBytes));
            continue;
        }
        if (event.payload != 0 || ticks == lowBytes) {
            return false;
        }
        const uint64_t payload = (high.Count(kMaxDtPayload >> kLowBits) << kLowBits) | low[ticks++];
        if (!IsDtPayload(payload)) {
            return false;
        }
        writer.VarUint(ReplayEventHead(kEventTick, payload));
    }
    if (!in.Ok() || !high.Ok() || !high.AtEnd() || ticks != lowBytes) {
        return false;
    }
    events = std::move(out);
    return true;
}
