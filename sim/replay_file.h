// replay_file.h -- a recorded round as a file: its outline, the writer, and a reader that trusts nothing in it
#pragma once

#include "sim/replay_recording.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

// The file: "VEXAREPL", the format version (u32), the scene digest (u64), the keyframes (a count, then for each
// its dt bits, round time, deflated state, and its segment's packed size and deflated planes), the round time at
// the end, the score text, and an FNV-1a digest of every byte before it. Numbers are little-endian; counts and
// sizes are variable-length. Version 2 deflates the events segment by segment; version 3 counts the gun modes
// chosen, in the player's controls and in the keyframes.
constexpr uint32_t kReplayFormatVersion = 3;
// The reader holds the file, its segments as read, one of them inflated and unpacked, the last one unpacked and
// one keyframe: together under 256 MiB. The segments' packed sizes together bound the time it takes.
constexpr uint64_t kMaxReplayFileBytes = 64ull << 20;
// A file ends with the digest of every byte before it.
constexpr size_t kReplayDigestBytes = 8;
constexpr uint64_t kMaxEventBytes = 160u << 20;
// The keyframes' states inflated, one after another, so that they too cost bounded time: over two hours of 64
// ships.
constexpr uint64_t kMaxKeyframeStateBytes = 256u << 20;
constexpr size_t kMaxScoreTextBytes = 1u << 16;

enum class ReplayFileProblem { None, NotOpened, NotAReplay, OtherVersion, OtherScene, Damaged, TooLarge };

struct ReplayReadResult {
    ReplayFileProblem problem = ReplayFileProblem::None;
    uint32_t version = 0;  // the file's, when it has one
};

std::vector<uint8_t> EncodeReplay(const ReplayRecording& replay);
// Checks everything before it is used: the version, the scene, the digest, every count against what is left,
// every keyframe's state, and every event in order, with each keyframe's mark where the keyframe says.
ReplayReadResult DecodeReplay(const uint8_t* data, size_t size, uint64_t sceneDigest, ReplayRecording& replay);
// The digest that a file of these bytes must end with: of all of them but the last kReplayDigestBytes.
uint64_t ReplayFileDigest(const uint8_t* data, size_t size);

// The extension of a replay file's name, without its dot.
constexpr char kReplayExtension[] = "vexa-replay";

bool WriteReplayFile(const wxString& path, const ReplayRecording& replay);
ReplayReadResult ReadReplayFile(const wxString& path, uint64_t sceneDigest, ReplayRecording& replay);

// The one line that tells the player why a file cannot be watched.
wxString DescribeReplayProblem(const ReplayReadResult& result);
