// replay_file.cpp -- a recorded round as a file: its outline, the writer, and a reader that trusts nothing in it
#include "sim/replay_file.h"

#include "model/regular_file.h"
#include "sim/battle_tick.h"
#include "sim/replay_bytes.h"
#include "sim/replay_segment.h"
#include "sim/round_state.h"

#include <wx/file.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Encodes a recorded round as the bytes of a replay file and decodes them again, refusing a file
// whose parts disagree. Decoding goes from cheap checks to dear ones: magic, version, digest and
// scene, then ReadKeyframes inflates each state and collects its facts, and EventCheck walks the
// events against those facts. The result is built in a local recording and handed over only once
// everything has passed. EncodeReplay writes the same fields in the same order, so the two must
// change together. The file functions add the disk access, and DescribeReplayProblem words the
// outcome for the player.
constexpr char kMagic[8] = {'V', 'E', 'X', 'A', 'R', 'E', 'P', 'L'};
// The last tick and frame words, the time, and one byte for each of three variable-length sizes:
// the state's, the segment's unpacked and the segment's packed. That makes 19 bytes.
constexpr size_t kKeyframeHeadBytes = 4 + 4 + 8 + 1 + 1 + 1;  // the least one keyframe can take

std::string Seconds(double seconds) { return std::to_string(seconds) + " s"; }

// What the events of the segments say, checked against the keyframes as they are read.
class EventCheck {
public:
    // Keeps references only, so the recording, the facts and the text must outlive the check. The
    // facts need one entry for each keyframe, in the same order.
    EventCheck(const ReplayRecording& replay, const std::vector<RoundStateFacts>& facts, std::string& why)
        : m_replay(replay), m_facts(facts), m_why(why) {}

    // Every segment's events readable and each but the last ending with the mark of the keyframe after it.
    bool Segments()
    {
        std::vector<uint8_t> events;
        for (size_t k = 0; k < m_replay.keyframes.size(); ++k) {
            m_segment = k;
            if (!m_replay.SegmentEvents(k, events)) {
                return Refuse("its events do not unpack");
            }
            if (!Segment(events)) {
                return false;
            }
        }
        // No keyframe follows the last segment, so its clock is held against the end time stored
        // in the file, bit for bit.
        if (DoubleBits(m_time.Seconds()) != DoubleBits(m_replay.seconds)) {
            return Refuse("it ends at " + Seconds(m_replay.seconds) + " but its ticks count " +
                          Seconds(m_time.Seconds()));
        }
        // An ended round and a score text go together: a recording that stops while the round
        // still runs must have an empty text.
        if (m_over != !m_replay.scores.empty()) {
            return Refuse(m_over ? "its round ended but it has no scores" : "it has scores but its round did not end");
        }
        return true;
    }

    // Counts the marks that are not a keyframe's. The number is complete only after Segments() has
    // returned true.
    int Checkpoints() const { return m_checkpoints; }
    bool IsTooCostly() const { return m_tooCostly; }

private:
    // Follows one segment without flying a ship: it starts the clock from the keyframe's facts,
    // reads the events in order and adds up time, work and checkpoints.
    bool Segment(const std::vector<uint8_t>& events)
    {
        const ReplayKeyframe& keyframe = m_replay.keyframes[m_segment];
        const RoundStateFacts& facts = m_facts[m_segment];
        const bool last = m_segment + 1 == m_replay.keyframes.size();
        // A payload gives a dt only together with the last value of its own kind, so ticks and
        // frames each have one. Both start from the keyframe, which lets a segment be read without
        // those before it.
        uint32_t lastTick = keyframe.lastTick, lastFrame = keyframe.lastFrame;
        // For every segment but the first, ClockIs has already matched this time to what the ticks
        // before it counted.
        m_time = facts.time;
        ByteReader in(events.data(), events.size());
        bool marked = false;
        while (in.Ok() && !in.AtEnd()) {
            const ReplayEvent event = ReadReplayEvent(in);
            // marked still tells about the previous event here, so whatever follows a keyframe's
            // mark is refused.
            if (!in.Ok() || marked) {
                return Refuse(marked ? "an event follows its keyframe's mark" : "an event cannot be read");
            }
            const float dt = event.kind == kEventTick    ? DtFromPayload(event.payload, lastTick)
                             : event.kind == kEventFrame ? DtFromPayload(event.payload, lastFrame)
                                                         : 0.0f;
            // Events that are neither a tick nor a frame pass with 0.
            if (!IsPlayableDt(dt)) {
                return Refuse("a tick's or frame's time is not a number of seconds a clock can give");
            }
            if (event.kind == kEventControls && !IsPlayersDamping(event.controls, facts)) {
                return Refuse("the player's controls hold values ship 0 cannot have");
            }
            // Tested before this event's own tick is counted, so the tick that ends the round is
            // accepted and anything after it is not, not even a mark. The round can therefore end
            // only in the last segment.
            if (m_over) {
                return Refuse("it goes on after its round ended");
            }
            if (event.kind == kEventTick && !Tick(dt, facts)) {
                return false;
            }
            // A frame counts one step for each ship and one more, whatever its dt: 9 for 8 ships.
            m_work += event.kind == kEventFrame ? facts.shipCount + 1 : 0;
            // Set anew by each event, so after the loop it tells whether the final event was a
            // keyframe's mark.
            marked = event.kind == kEventMark && event.payload == kMarkKeyframe;
            m_checkpoints += event.kind == kEventMark && !marked ? 1 : 0;
        }
        // Exactly one of the two must hold: a mark at the end, or being the last segment. Equal
        // values break the rule one way or the other.
        if (marked == last) {
            return Refuse(last ? "its last segment ends with a keyframe's mark" : "a segment has no keyframe's mark");
        }
        // The last segment has no next facts, so the short circuit also keeps the index in range.
        return last || ClockIs(m_facts[m_segment + 1].time);
    }

    bool Tick(float dt, const RoundStateFacts& facts)
    {
        // Count moves the clock on by dt, and its answer says whether the round is now over.
        m_over = m_time.Count(dt, facts.timeLimit);
        // With 3 sub-steps and 8 ships, a tick adds 3 * 8 + 1 = 25. The cast comes before the
        // multiplication so that the product is formed in 64 bits.
        m_work += static_cast<uint64_t>(ShipSubStepCount(dt, facts.stepSeconds)) * facts.shipCount + 1;
        if (m_work > kMaxReplayWork) {
            // Lets DecodeReplay report TooCostly; every other refusal of this class becomes
            // Damaged.
            m_tooCostly = true;
            return Refuse("its ticks ask for more than " + std::to_string(kMaxReplayWork) + " ship steps");
        }
        return true;
    }

    // Written as what must hold, because a not-a-number fails every comparison and is thus
    // refused.
    static bool IsPlayableDt(float dt) { return dt >= 0.0f && dt <= kLongestTickSeconds; }

    // Each axis of b must equal, bit for bit, the lb or the hb that the keyframe's state holds for
    // that axis; u and the timer need only be finite.
    static bool IsPlayersDamping(const PlayerControls& controls, const RoundStateFacts& facts)
    {
        for (int k = 0; k < kControlAxes; ++k) {
            const uint32_t b = FloatBits(controls.b[k]);
            if ((b != FloatBits(facts.lb[k]) && b != FloatBits(facts.hb[k])) || !std::isfinite(controls.u[k])) {
                return false;
            }
        }
        return std::isfinite(controls.steerTimer);
    }

    // The round clock the ticks counted to is the one the next keyframe holds, to the bit.
    bool ClockIs(const RoundTime& time)
    {
        if (m_time.minuteCount != time.minuteCount || DoubleBits(m_time.secondAccum) != DoubleBits(time.secondAccum)) {
            return Refuse("its ticks count " + Seconds(m_time.Seconds()) + " but the next keyframe holds " +
                          Seconds(time.Seconds()));
        }
        return true;
    }

    // Gives false every time, so that a check can refuse within its return statement. Segments are
    // numbered from 0.
    bool Refuse(const std::string& what)
    {
        m_why = "segment " + std::to_string(m_segment) + ": " + what;
        return false;
    }

    const ReplayRecording& m_replay;
    const std::vector<RoundStateFacts>& m_facts;
    std::string& m_why;
    // Stays at the last segment after the loop in Segments(), so refusals about the end of the
    // round name that one.
    size_t m_segment = 0;
    RoundTime m_time;
    bool m_over = false;
    bool m_tooCostly = false;
    // Runs on over all segments, because the limit is for the whole file; m_time starts again with
    // each.
    uint64_t m_work = 0;
    int m_checkpoints = 0;
};

// Fills the keyframes and their facts side by side, then unpacks the last segment. On false the
// recording may be half filled and why says what was wrong, so the caller must drop it.
bool ReadKeyframes(ByteReader& in, ReplayRecording& replay, std::vector<RoundStateFacts>& facts, std::string& why)
{
    // At 19 bytes or more for each keyframe, 1900 bytes left allow a count of 100 at most. This
    // stops a made-up count before the resizes below claim memory for it.
    const uint64_t count = in.Count(in.Left() / kKeyframeHeadBytes);
    if (count == 0) {
        why = "it has no keyframe";
        return false;
    }
    replay.keyframes.resize(count);
    facts.resize(count);
    uint64_t segmentBytes = 0, stateBytes = 0;
    std::vector<uint8_t> inflated;
    for (size_t k = 0; k < replay.keyframes.size(); ++k) {
        ReplayKeyframe& keyframe = replay.keyframes[k];
        keyframe.lastTick = in.U32();
        keyframe.lastFrame = in.U32();
        keyframe.seconds = DoubleFromBits(in.U64());
        // The tighter of the fixed limit and the bytes left applies; Left() is 0 once the reader
        // has failed.
        keyframe.state = in.Bytes(std::min<uint64_t>(kMaxKeyframeBytes, in.Left()));
        // Every segment's size is bounded before any is inflated: the events cannot claim more than they may.
        keyframe.segmentBytes = in.Count(kMaxSegmentBytes);
        segmentBytes += keyframe.segmentBytes;
        keyframe.segment = in.Bytes(std::min<uint64_t>(kMaxSegmentBytes, in.Left()));
        const std::string at = "keyframe " + std::to_string(k) + ": ";
        if (!in.Ok() || !KeyframeStateFrom(keyframe, k, inflated)) {
            why = at + "it is cut short or does not inflate";
            return false;
        }
        stateBytes += inflated.size();
        // Tested after each keyframe rather than at the end, so inflating stops at the first one
        // that takes a sum past its limit.
        if (segmentBytes > kMaxEventBytes || stateBytes > kMaxKeyframeStateBytes) {
            why = at + "its events or states are larger than a round of ours makes";
            return false;
        }
        ByteReader state(inflated.data(), inflated.size());
        if (!CheckRoundState(state, facts[k], why)) {
            // An empty why means that CheckRoundState refused without giving a reason.
            why = at + (why.empty() ? "its state is cut short" : why);
            return false;
        }
        // The keyframe's time is its round clock's; the round is the same one throughout.
        if (DoubleBits(keyframe.seconds) != DoubleBits(facts[k].time.Seconds()) ||
            facts[k].shipCount != facts[0].shipCount || facts[k].timeLimit != facts[0].timeLimit) {
            why = at + "its time or its round differs from its state's";
            return false;
        }
    }
    // The last segment is kept as it is, as the recorder keeps it.
    ReplayKeyframe& last = replay.keyframes.back();
    const bool unpacked = UnpackSegment(last.segment, last.segmentBytes, replay.lastEvents);
    // The events now live in lastEvents alone, and EncodeReplay packs them again from there.
    last.segment.clear();
    last.segmentBytes = 0;
    if (!unpacked) {
        why = "the last segment's events do not unpack";
    }
    return unpacked;
}

// Expects two digests that differ: when the tuning is the same, it names the models without
// another test.
std::string SceneDifference(const SceneDigest& file, const SceneDigest& scene)
{
    const bool tuning = file.tuning != scene.tuning, models = file.models != scene.models;
    if (tuning && models) {
        return "its tuning (param.txt's values) and its models differ";
    }
    return tuning ? "its tuning (param.txt's values) differs" : "its models differ";
}

ReplayReadResult ReadResult(ReplayFileProblem problem, uint32_t version, std::string detail = {})
{
    return ReplayReadResult{problem, version, std::move(detail)};
}

}  // namespace

std::vector<uint8_t> EncodeReplay(const ReplayRecording& replay)
{
    std::vector<uint8_t> bytes(std::begin(kMagic), std::end(kMagic));
    ByteWriter out(bytes);
    out.U32(kReplayFormatVersion);
    out.U64(replay.scene.tuning);
    out.U64(replay.scene.models);
    out.VarUint(replay.keyframes.size());
    for (const ReplayKeyframe& keyframe : replay.keyframes) {
        out.U32(keyframe.lastTick);
        out.U32(keyframe.lastFrame);
        out.U64(DoubleBits(keyframe.seconds));
        out.Bytes(keyframe.state);
        // The loop has no index, so the last keyframe is known by its address. Its own segment is
        // empty, and its events are packed here from lastEvents.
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
    // The argument is worked out before U64 appends to bytes, so the sum covers everything written
    // so far and not itself.
    out.U64(Fnv1a(bytes.data(), bytes.size()));
    return bytes;
}

uint64_t ReplayFileDigest(const uint8_t* data, size_t size)
{
    // Of 100 bytes, the first 92 are digested. Below eight bytes the min leaves none, where a
    // plain subtraction would wrap.
    return Fnv1a(data, size - std::min(size, kReplayDigestBytes));
}

ReplayReadResult DecodeReplay(const uint8_t* data, size_t size, const SceneDigest& scene, ReplayRecording& replay)
{
    ByteReader in(data, size);
    uint8_t magic[sizeof kMagic];
    for (uint8_t& byte : magic) {
        byte = in.U8();
    }
    const uint32_t version = in.U32();
    // A file too short for the magic and the version fails the reader and counts as no replay, not
    // as a damaged one.
    if (!in.Ok() || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        return ReadResult(ReplayFileProblem::NotAReplay, version);
    }
    // Comes before the digest, so that a file of another version is named as such whatever its
    // layout after this word.
    if (version != kReplayFormatVersion) {
        return ReadResult(ReplayFileProblem::OtherVersion, version);
    }
    // The digest first, so that a damaged file costs one pass and no copy.
    if (size < kReplayHeadBytes + kReplayDigestBytes) {
        return ReadResult(ReplayFileProblem::Damaged, version, "it is cut short after " + std::to_string(size) + " bytes");
    }
    // At least 36 bytes are present here, so neither this pointer nor the length given to Split
    // below can fall before the start.
    ByteReader tail(data + size - kReplayDigestBytes, kReplayDigestBytes);
    if (tail.U64() != ReplayFileDigest(data, size)) {
        return ReadResult(ReplayFileProblem::Damaged, version, "its bytes do not match its digest: cut short or changed");
    }
    ReplayRecording read;
    read.scene.tuning = in.U64();
    read.scene.models = in.U64();
    // The digest has matched by now, so a difference means another scene and not damaged bytes.
    if (read.scene != scene) {
        return ReadResult(ReplayFileProblem::OtherScene, version, SceneDifference(read.scene, scene));
    }
    // Leaves the digest out, so that AtEnd() on the body means the score text ends exactly where
    // the digest begins.
    ByteReader body = in.Split(in.Left() - kReplayDigestBytes);
    std::vector<RoundStateFacts> facts;
    std::string why;
    if (!ReadKeyframes(body, read, facts, why)) {
        return ReadResult(ReplayFileProblem::Damaged, version, why);
    }
    read.seconds = DoubleFromBits(body.U64());
    read.scores = body.Text(kMaxScoreTextBytes);
    if (!body.Ok() || !body.AtEnd()) {
        return ReadResult(ReplayFileProblem::Damaged, version, "its end is cut short or goes on");
    }
    EventCheck events(read, facts, why);
    if (!events.Segments()) {
        return ReadResult(events.IsTooCostly() ? ReplayFileProblem::TooCostly : ReplayFileProblem::Damaged, version, why);
    }
    read.checkpoints = events.Checkpoints();
    // Nothing is moved before this point, so after a refusal the caller's recording is as it was.
    replay = std::move(read);
    return ReadResult(ReplayFileProblem::None, version);
}

bool WriteReplayFile(const wxString& path, const ReplayRecording& replay)
{
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    // Written beside the file and renamed over it once whole: a save that fails (a full disk) leaves the
    // replay it would have replaced as it was, and no half-written file.
    wxTempFile file(path);
    // Commit does the rename and is reached only after a full write; without it, wxTempFile
    // discards the temporary file when it is destroyed.
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

ReplayReadResult ReadReplayFile(const wxString& path, const SceneDigest& scene, ReplayRecording& replay)
{
    ReplayReadResult result;
    RegularFile file(path, kMaxReplayFileBytes);
    std::string bytes;
    if (!file.ReadWhole(bytes)) {
        // Every refusal but TooLarge is told as NotOpened. The version stays 0, as no byte has
        // been decoded.
        result.problem =
            file.Refusal() == FileRefusal::TooLarge ? ReplayFileProblem::TooLarge : ReplayFileProblem::NotOpened;
        return result;
    }
    return DecodeReplay(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), scene, replay);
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
        // The detail continues a sentence begun here, which is why the reasons start in lower case
        // and carry no full stop.
        return "This replay was recorded with another scene: " + wxString::FromUTF8(result.detail) + ".";
    case ReplayFileProblem::Damaged:
        return "This replay file is damaged or incomplete: " + wxString::FromUTF8(result.detail) + ".";
    case ReplayFileProblem::TooLarge:
        return "This replay file is too large to be a Vexa replay.";
    case ReplayFileProblem::TooCostly:
        return "This replay would take too long to play: " + wxString::FromUTF8(result.detail) + ".";
    }
    // Reached only by a value outside the enum. With no default in the switch, compilers can warn
    // when a new problem has no line.
    return {};
}
