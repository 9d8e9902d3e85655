// replay_file_fuzzer.cpp -- a replay file of any bytes, read as Watch Replay reads it, and what it lets through played
#include "fuzz/fuzz_check.h"
#include "sim/game_random.h"
#include "sim/game_round.h"
#include "sim/replay_file.h"
#include "sim/replay_player.h"

#include <cstring>
#include <vector>

namespace {

// Enough events and tick time to reach the keyframes and controls of a short input, few enough to keep each
// run quick: a tick of any length flies at most ten seconds.
constexpr int kMostEventsPlayed = 400;
constexpr double kMostSecondsPlayed = 30.0;
constexpr size_t kSceneAt = 12;  // after the magic and the version

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxSetAssertHandler(AbortOnToolkitAssert);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input's own scene digests, and a right digest of the file at its end, so that the fuzzer gets past
    // these checks to the rest: a hostile file can carry all three.
    std::vector<uint8_t> file(data, data + size);
    SceneDigest digest;
    if (size >= kReplayHeadBytes + kReplayDigestBytes) {
        std::memcpy(&digest.tuning, data + kSceneAt, sizeof digest.tuning);
        std::memcpy(&digest.models, data + kSceneAt + sizeof digest.tuning, sizeof digest.models);
        const uint64_t fileDigest = ReplayFileDigest(file.data(), file.size());
        std::memcpy(file.data() + size - kReplayDigestBytes, &fileDigest, kReplayDigestBytes);
    }
    ReplayRecording replay;
    replay.scores = "before";
    const ReplayReadResult result = DecodeReplay(file.data(), file.size(), digest, replay);
    if (result.problem != ReplayFileProblem::None) {
        FUZZ_CHECK(replay.scores == "before" && replay.keyframes.empty());
        FUZZ_CHECK(!DescribeReplayProblem(result).empty());
        return 0;
    }
    // What is taken writes back to what it read.
    ReplayRecording again;
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    FUZZ_CHECK(DecodeReplay(bytes.data(), bytes.size(), digest, again).problem == ReplayFileProblem::None);
    FUZZ_CHECK(again.lastEvents == replay.lastEvents && again.keyframes.size() == replay.keyframes.size());
    std::vector<uint8_t> events, eventsAgain;
    for (size_t k = 0; k < replay.keyframes.size(); ++k) {
        FUZZ_CHECK(replay.SegmentEvents(k, events) && again.SegmentEvents(k, eventsAgain) && events == eventsAgain);
    }

    // A fleet of ships without a model: no guns, no parts, as a scene without its ship would give.
    static const Model noShip;
    GameRound round;
    round.CreateFleet(noShip);
    ReplayPlayer player(replay, round);
    FUZZ_CHECK(player.Restart());
    const ReplayFrameShare frame = [&round](float dt) { round.FrameWithoutDrawing(dt, GameRandom); };
    for (int n = 0; n < kMostEventsPlayed && player.Seconds() < kMostSecondsPlayed; ++n) {
        if (player.Next(frame, [] {}) == ReplayPlayer::Step::End) {
            break;
        }
    }
    FUZZ_CHECK(!player.IsBroken());
    return 0;
}
