// replay_file.cpp -- a recorded round as a file: its outline, the writer, and a reader that trusts nothing in it
#include "sim/replay_file.h"

#include "model/regular_file.h"
#include "sim/replay_bytes.h"
#include "sim/replay_segment.h"
#include "sim/round_state.h"

#include <wx/file.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kMagic[8] = {'V', 'E', 'X', 'A', 'R', 'E', 'P', 'L'};
constexpr size_t kKeyframeHeadBytes = 4 + 4 + 8 + 1 + 1 + 1;  // the least one keyframe can take

// Every segment's events readable, each but the last ending with the mark of the keyframe after it, and no
// keyframe mark anywhere else.
bool CheckEvents(const ReplayRecording& replay)
{
    std::vector<uint8_t> events;
    for (size_t k = 0; k < replay.keyframes.size(); ++k) {
        if (!replay.SegmentEvents(k, events)) {
            return false;
        }
        const bool last = k + 1 == replay.keyframes.size();
        ByteReader in(events.data(), events.size());
        bool marked = false;
        while (in.Ok() && !in.AtEnd()) {
            const ReplayEvent event = ReadReplayEvent(in);
            marked = event.kind == kEventMark && event.payload == kMarkKeyframe;
            if (marked && (last || !in.AtEnd())) {
                return false;
            }
        }
        if (!in.Ok() || marked == last) {
            return false;
        }
    }
    return true;
}

bool ReadKeyframes(ByteReader& in, ReplayRecording& replay)
{
    const uint64_t count = in.Count(in.Left() / kKeyframeHeadBytes);
    if (count == 0) {
        return false;
    }
    replay.keyframes.resize(count);
    double lastSeconds = -1.0;
    uint64_t segmentBytes = 0, stateBytes = 0;
    std::vector<uint8_t> inflated;
    for (size_t k = 0; k < replay.keyframes.size(); ++k) {
        ReplayKeyframe& keyframe = replay.keyframes[k];
        keyframe.lastTick = in.U32();
        keyframe.lastFrame = in.U32();
        keyframe.seconds = DoubleFromBits(in.U64());
        keyframe.state = in.Bytes(std::min<uint64_t>(kMaxKeyframeBytes, in.Left()));
        // Every segment's size is bounded before any is inflated: the events cannot claim more than they may.
        keyframe.segmentBytes = in.Count(kMaxSegmentBytes);
        segmentBytes += keyframe.segmentBytes;
        keyframe.segment = in.Bytes(std::min<uint64_t>(kMaxSegmentBytes, in.Left()));
        const bool inflates = in.Ok() && KeyframeStateFrom(keyframe, k, inflated);
        stateBytes += inflated.size();
        ByteReader state(inflated.data(), inflated.size());
        // Round time only goes on; a keyframe out of order or not a number is not ours.
        if (!inflates || segmentBytes > kMaxEventBytes || stateBytes > kMaxKeyframeStateBytes ||
            !(keyframe.seconds >= lastSeconds) || !CheckRoundState(state)) {
            return false;
        }
        lastSeconds = keyframe.seconds;
    }
    // The last segment is kept as it is, as the recorder keeps it.
    ReplayKeyframe& last = replay.keyframes.back();
    const bool unpacked = UnpackSegment(last.segment, last.segmentBytes, replay.lastEvents);
    last.segment.clear();
    last.segmentBytes = 0;
    return unpacked;
}

}  // namespace

std::vector<uint8_t> EncodeReplay(const ReplayRecording& replay)
{
    std::vector<uint8_t> bytes(std::begin(kMagic), std::end(kMagic));
    ByteWriter out(bytes);
    out.U32(kReplayFormatVersion);
    out.U64(replay.sceneDigest);
    out.VarUint(replay.keyframes.size());
    for (const ReplayKeyframe& keyframe : replay.keyframes) {
        out.U32(keyframe.lastTick);
        out.U32(keyframe.lastFrame);
        out.U64(DoubleBits(keyframe.seconds));
        out.Bytes(keyframe.state);
        if (&keyframe == &replay.keyframes.back()) {
            uint64_t packedBytes = 0;
            const std::vector<uint8_t> segment = PackSegment(replay.lastEvents, packedBytes);
            out.VarUint(packedBytes);
            out.Bytes(segment);
        } else {
            out.VarUint(keyframe.segmentBytes);
            out.Bytes(keyframe.segment);
        }
    }
    out.U64(DoubleBits(replay.seconds));
    out.Text(replay.scores);
    out.U64(Fnv1a(bytes.data(), bytes.size()));
    return bytes;
}

uint64_t ReplayFileDigest(const uint8_t* data, size_t size)
{
    return Fnv1a(data, size - std::min(size, kReplayDigestBytes));
}

ReplayReadResult DecodeReplay(const uint8_t* data, size_t size, uint64_t sceneDigest, ReplayRecording& replay)
{
    ReplayReadResult result;
    ByteReader in(data, size);
    uint8_t magic[sizeof kMagic];
    for (uint8_t& byte : magic) {
        byte = in.U8();
    }
    result.version = in.U32();
    if (!in.Ok() || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        result.problem = ReplayFileProblem::NotAReplay;
        return result;
    }
    if (result.version != kReplayFormatVersion) {
        result.problem = ReplayFileProblem::OtherVersion;
        return result;
    }
    // The digest first, so that a damaged file costs one pass and no copy.
    if (size < sizeof kMagic + 4 + kReplayDigestBytes) {
        result.problem = ReplayFileProblem::Damaged;
        return result;
    }
    ByteReader tail(data + size - kReplayDigestBytes, kReplayDigestBytes);
    if (tail.U64() != ReplayFileDigest(data, size)) {
        result.problem = ReplayFileProblem::Damaged;
        return result;
    }
    ReplayRecording read;
    read.sceneDigest = in.U64();
    if (in.Ok() && read.sceneDigest != sceneDigest) {
        result.problem = ReplayFileProblem::OtherScene;
        return result;
    }
    ByteReader body(data + (size - in.Left()), in.Left() - kReplayDigestBytes);
    if (!ReadKeyframes(body, read)) {
        result.problem = ReplayFileProblem::Damaged;
        return result;
    }
    read.seconds = DoubleFromBits(body.U64());
    read.scores = body.Text(kMaxScoreTextBytes);
    if (!body.Ok() || !body.AtEnd() || !(read.seconds >= read.keyframes.back().seconds) || !CheckEvents(read)) {
        result.problem = ReplayFileProblem::Damaged;
        return result;
    }
    replay = std::move(read);
    return result;
}

bool WriteReplayFile(const wxString& path, const ReplayRecording& replay)
{
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    // Written beside the file and renamed over it once whole: a save that fails (a full disk) leaves the
    // replay it would have replaced as it was, and no half-written file.
    wxTempFile file(path);
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

ReplayReadResult ReadReplayFile(const wxString& path, uint64_t sceneDigest, ReplayRecording& replay)
{
    ReplayReadResult result;
    RegularFile file(path, kMaxReplayFileBytes);
    std::string bytes;
    if (!file.ReadWhole(bytes)) {
        result.problem =
            file.Refusal() == FileRefusal::TooLarge ? ReplayFileProblem::TooLarge : ReplayFileProblem::NotOpened;
        return result;
    }
    return DecodeReplay(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sceneDigest, replay);
}

wxString DescribeReplayProblem(const ReplayReadResult& result)
{
    switch (result.problem) {
    case ReplayFileProblem::None:
        return {};
    case ReplayFileProblem::NotOpened:
        return "The replay file cannot be opened.";
    case ReplayFileProblem::NotAReplay:
        return "This file is not a Vexa replay.";
    case ReplayFileProblem::OtherVersion:
        return wxString::Format("This replay has file format version %u; this Vexa reads version %u.",
                                result.version, kReplayFormatVersion);
    case ReplayFileProblem::OtherScene:
        return "This replay was recorded with another scene: its models, pictures or param.txt differ.";
    case ReplayFileProblem::Damaged:
        return "This replay file is damaged or incomplete.";
    case ReplayFileProblem::TooLarge:
        return "This replay file is too large to be a Vexa replay.";
    }
    return {};
}
