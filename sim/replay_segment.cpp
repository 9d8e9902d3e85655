// replay_segment.cpp -- a segment of a replay's events as it is kept deflated, in memory and in the file
#include "sim/replay_segment.h"

#include "sim/replay_bytes.h"
#include "sim/replay_recording.h"

namespace {

// Splits a segment's events into three planes for deflating and merges them again. A tick leaves a
// head with payload 0 in the first plane, which holds its place among the other events, while its
// payload goes to the other two. Unpacking walks the first plane and takes one entry from each of
// the others per tick, so all three must be written in the same order.
constexpr unsigned kLowBits = 8;
constexpr uint64_t kLowMask = (1u << kLowBits) - 1;

}  // namespace

std::vector<uint8_t> JoinPlanes(const std::vector<uint8_t>& rest, const std::vector<uint8_t>& low,
                                const std::vector<uint8_t>& high)
{
    std::vector<uint8_t> packed;
    ByteWriter out(packed);
    // The third plane needs no size, as it is whatever follows the first two.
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
        const uint8_t* start = in.Here();
        const ReplayEvent event = ReadReplayEvent(in);
        if (event.kind == kEventTick) {
            restOut.VarUint(ReplayEventHead(kEventTick, 0));
            // A payload of 8000 is 31 * 256 + 64, so 64 goes here and 31 to the high plane.
            low.push_back(static_cast<uint8_t>(event.payload & kLowMask));
            highOut.VarUint(event.payload >> kLowBits);
        } else {
            // Other events are copied byte for byte, from where the read began to where it
            // stopped.
            rest.insert(rest.end(), start, in.Here());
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
    // Each plane's length is checked against what is left before it is read.
    ByteReader planes(packed.data(), packed.size());
    const uint64_t restBytes = planes.VarUint();
    const uint64_t lowBytes = planes.VarUint();
    ByteReader in = planes.Split(restBytes);
    ByteReader low = planes.Split(lowBytes);
    ByteReader& high = planes;
    std::vector<uint8_t> out;
    ByteWriter writer(out);
    while (in.Ok() && !in.AtEnd()) {
        const uint8_t* start = in.Here();
        const ReplayEvent event = ReadReplayEvent(in);
        if (event.kind != kEventTick) {
            out.insert(out.end(), start, in.Here());
            continue;
        }
        const uint64_t payload = (high.Count(kMaxDtPayload >> kLowBits) << kLowBits) | low.U8();
        // A tick in the first plane must carry payload 0, as its real one is joined from the other
        // planes. The joined value gets the range check that ReadReplayEvent could only make on
        // the 0.
        if (event.payload != 0 || !low.Ok() || !IsDtPayload(payload)) {
            return false;
        }
        writer.VarUint(ReplayEventHead(kEventTick, payload));
    }
    // Bytes left in a plane mean that its entries do not match the ticks, so the segment is
    // refused.
    if (!in.Ok() || !high.Ok() || !high.AtEnd() || !low.AtEnd()) {
        return false;
    }
    events = std::move(out);
    return true;
}
