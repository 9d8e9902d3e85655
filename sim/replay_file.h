// replay_file.h -- a recorded round as a file: its outline, the writer, and a reader that trusts nothing in it
#pragma once

#include "sim/replay_recording.h"

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

// The file: "VEXAREPL", the format version (u32), the scene's tuning and models digests (u64 each), the keyframes (a count, then for each
// its dt bits, round time, deflated state, and its segment's packed size and deflated planes), the round time at
// the end, the score text, and an FNV-1a digest of every byte before it. Numbers are little-endian; counts and
// sizes are variable-length. Version 2 deflates the events segment by segment; version 3 counts the gun modes
// chosen, in the player's controls and in the keyframes; version 4 digests the tuning and the models instead of
// the scene directory's files.
constexpr uint32_t kReplayFormatVersion = 4;
// The reader holds the file, its segments as read, one of them inflated and unpacked, the last one unpacked and
// one keyframe: together under 256 MiB. The segments' packed sizes together bound the time it takes.
constexpr uint64_t kMaxReplayFileBytes = 64ull << 20;
// A file ends with the digest of every byte before it.
constexpr size_t kReplayDigestBytes = 8;
// The magic, the version and the scene's digests.
constexpr size_t kReplayHeadBytes = 8 + 4 + 8 + 8;
constexpr uint64_t kMaxEventBytes = 160u << 20;
// The keyframes' states inflated, one after another, so that they too cost bounded time: over two hours of 64
// ships.
constexpr uint64_t kMaxKeyframeStateBytes = 256u << 20;
constexpr size_t kMaxScoreTextBytes = 1u << 16;
// The most work a file may ask for, in ship steps (a ship's flight, lasers and pilot over one sub-step; each
// tick and frame counts one more): about twelve minutes of one core of a 2026 laptop, which runs some 8.5
// million a second. The event bounds above already keep a file under 90 million ticks; this bounds what long
// ticks of light ships add.
constexpr uint64_t kMaxReplayWork = 6'000'000'000ull;

enum class ReplayFileProblem { None, NotOpened, NotAReplay, OtherVersion, OtherScene, Damaged, TooLarge, TooCostly };

struct ReplayReadResult {
    ReplayFileProblem problem = ReplayFileProblem::None;
    uint32_t version = 0;  // the file's, when it has one
    std::string detail;    // what is wrong, in words: which value, which digest
};

std::vector<uint8_t> EncodeReplay(const ReplayRecording& replay);
// Checks everything before it is used: the version, the digest, the scene, every count and length against what
// is left, every keyframe's state (CheckRoundState) and time, and every event in order: each tick's dt finite
// and counted by the round clock to the next keyframe's clock and the end's, the player's damping one of ship
// 0's, each keyframe's mark where the keyframe says, the round's end only at the last event, and the work it
// asks within kMaxReplayWork.
ReplayReadResult DecodeReplay(const uint8_t* data, size_t size, const SceneDigest& scene, ReplayRecording& replay);
// The digest that a file of these bytes must end with: of all of them but the last kReplayDigestBytes.
uint64_t ReplayFileDigest(const uint8_t* data, size_t size);

// The extension of a replay file's name, without its dot.
constexpr char kReplayExtension[] = "vexa-replay";

bool WriteReplayFile(const wxString& path, const ReplayRecording& replay);
ReplayReadResult ReadReplayFile(const wxString& path, const SceneDigest& scene, ReplayRecording& replay);

// The one line that tells the player why a file cannot be watched.
wxString DescribeReplayProblem(const ReplayReadResult& result);
