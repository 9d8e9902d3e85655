// replay_segment.h -- a segment of a replay's events as it is kept deflated, in memory and in the file
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A segment is packed into three planes before it is deflated, so that each deflates with a code of its own:
// every event with the ticks' payloads left out, then the low byte of each tick's payload, then the rest of
// each (the low bytes of measured dts are noise; the rest are small and alike). Packed, a segment is never
// smaller than its events.
// At most this, packed: ten seconds of about 500,000 ticks a second.
constexpr uint64_t kMaxSegmentBytes = 16u << 20;

// The three planes as one run of bytes, before deflating: the sizes of the first two, then the planes.
std::vector<uint8_t> JoinPlanes(const std::vector<uint8_t>& rest, const std::vector<uint8_t>& low,
                                const std::vector<uint8_t>& high);
// The recorder's own events in, the deflated planes out, and their size before deflating in packedBytes.
std::vector<uint8_t> PackSegment(const std::vector<uint8_t>& events, uint64_t& packedBytes);
// The events back. False, with events untouched, unless the planes inflate to exactly packedBytes (at most
// kMaxSegmentBytes, checked before inflating) and every event in them reads.
bool UnpackSegment(const std::vector<uint8_t>& deflated, uint64_t packedBytes, std::vector<uint8_t>& events);
