// replay_test.cpp -- a recorded round plays again exactly, seeks, recovers from drift, and survives hostile files
#include "sim/battle_tick.h"
#include "sim/game_clock.h"
#include "sim/game_random.h"
#include "sim/player_controls.h"
#include "sim/replay_file.h"
#include "sim/replay_player.h"
#include "sim/replay_segment.h"
#include "sim/round_recorder.h"
#include "sim/round_state.h"
#include "sim/scene_digest.h"
#include "tools/arena/arena_replay.h"
#include "tools/arena/arena_round.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kShips = 8;
constexpr int kTicksPerSecond = 200;

// The bundled scene's ship and tuning, read once.
struct BundledShip {
    BundledShip()
    {
        const wxString scene = VEXA_SCENE_DIR;
        ReadGameParameters(scene + "/param.txt", params);
        unsigned int textures[kTextureTableSize] = {};
        int textureCount = 0;
        NoPicturesHost noPictures;
        loaded = model.Load(scene + "/ship1.kzm", textures, textureCount, noPictures);
        digest = DigestScene(scene, params);
    }
    GameParameters params;
    Model model;
    bool loaded = false;
    SceneDigest digest;
};

const BundledShip& Bundled()
{
    static const BundledShip ship;
    return ship;
}

// A one-minute round with ship 0 flown by the script, recorded as the arena records it.
ReplayRecording RecordScriptedRound(wxString* scores = nullptr)
{
    GameRandomSequence() = GameRandomState::Seeded(3);
    ArenaRound round(Bundled().model, Bundled().params, kShips, 1, GameRandom);
    RoundRecorder recorder;
    round.RecordInto(&recorder, Bundled().digest);
    round.FlyShipZeroByScript();
    round.Start();
    while (round.Step(1.0f / kTicksPerSecond)) {
    }
    if (scores != nullptr) {
        *scores = round.Scores();
    }
    return recorder.Recording();
}

const ReplayRecording& Recorded()
{
    static const ReplayRecording replay = RecordScriptedRound();
    return replay;
}

struct PlayedRound {
    GameRound round;
    explicit PlayedRound() { round.CreateFleet(Bundled().model); }
};

// Every segment's events, one after another.
std::vector<uint8_t> AllEvents(const ReplayRecording& replay)
{
    std::vector<uint8_t> all, segment;
    for (size_t k = 0; k < replay.keyframes.size(); ++k) {
        EXPECT_TRUE(replay.SegmentEvents(k, segment)) << k;
        all.insert(all.end(), segment.begin(), segment.end());
    }
    return all;
}

const ReplayFrameShare kNoFrame = [](float) {};
const std::function<void()> kNoEnd = [] {};

TEST(Replay, TheRecordedRoundPlaysAgainWithTheSameScoresAndEveryCheckpoint)
{
    ASSERT_TRUE(Bundled().loaded);
    wxString scores;
    const ReplayRecording replay = RecordScriptedRound(&scores);
    EXPECT_EQ(replay.scores, scores.utf8_string()) << "the recorder keeps the score box's text";
    EXPECT_NE(scores.find("Time is over"), wxString::npos);
    EXPECT_GE(replay.seconds, 60.0);
    // The tick that ends the round at 60 s is the last event: no checkpoint or keyframe follows it.
    EXPECT_EQ(replay.keyframes.size(), 6u) << "New Game's, then one each tenth second";

    // Through the file's bytes, as a saved replay is watched.
    ReplayRecording read;
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    ASSERT_EQ(DecodeReplay(bytes.data(), bytes.size(), Bundled().digest, read).problem, ReplayFileProblem::None);
    const ArenaReplayResult result = PlayReplayWithoutWindow(read, Bundled().model, nullptr);
    ASSERT_TRUE(result.started);
    EXPECT_TRUE(result.reachedEnd);
    EXPECT_EQ(result.scores, scores);
    EXPECT_EQ(result.checkpoints, 59);
    EXPECT_EQ(result.checkpointsMissed, 0);
}

TEST(Replay, ThePlayersControlsAreInTheEventsWheneverTheyChange)
{
    const ReplayRecording& replay = Recorded();
    int controls = 0;
    const std::vector<uint8_t> events = AllEvents(replay);
    ByteReader in(events.data(), events.size());
    while (in.Ok() && !in.AtEnd()) {
        controls += ReadReplayEvent(in).kind == kEventControls ? 1 : 0;
    }
    ASSERT_TRUE(in.Ok());
    // The script changes pitch, yaw, trigger and gun mode at whole seconds; the steering of the pilot in between
    // is the tick's own and is not recorded.
    EXPECT_GT(controls, 20);
    EXPECT_LT(controls, 2 * 60 + 10);
}

// Through the bytes a replay keeps: Q pressed three times between two ticks comes back to the same mode, yet
// arms its guns afresh.
TEST(Replay, ControlsThatChooseAGunModeArmTheGunsAsTheKeyDid)
{
    GunMount mounts[kMaxGunMounts];
    for (int g = 0; g < kMaxGunMounts; ++g) {
        mounts[g].position = {float(g), 0.0f, 0.0f};
        mounts[g].direction = {0.0f, 0.0f, -1.0f};
    }
    struct Case {
        int from, presses;
    };
    for (const Case c : {Case{kGunsSalvo, 1}, Case{kGunsInTurn, 1}, Case{kGunsAlternating, 1}, Case{kGunsInTurn, 3},
                         Case{kGunsSalvo, 3}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.from << ", Q pressed " << c.presses << " times");
        Ship keyed(0), replayed(0);
        for (Ship* ship : {&keyed, &replayed}) {
            ship->SetGuns(mounts, kMaxGunMounts);
            ship->SetGunMode(c.from);
            for (GunMount& gun : ship->guns) {
                gun.spare = 0.125f;  // part way through a volley
            }
        }
        const PlayerControls before = PlayerControls::Of(keyed);
        for (int p = 0; p < c.presses; ++p) {
            keyed.SetGunMode(keyed.GetGunMode() + 1);
        }
        const PlayerControls after = PlayerControls::Of(keyed);
        ASSERT_NE(after, before) << "the recorder would keep no record";
        std::vector<uint8_t> bytes;
        ByteWriter out(bytes);
        after.Write(out);
        ByteReader in(bytes.data(), bytes.size());
        PlayerControls::Read(in).ApplyTo(replayed);
        ASSERT_TRUE(in.Ok() && in.AtEnd());
        EXPECT_EQ(replayed.GetGunMode(), keyed.GetGunMode());
        for (int g = 0; g < kMaxGunMounts; ++g) {
            EXPECT_EQ(replayed.guns[g].spare, keyed.guns[g].spare) << "gun " << g;
        }
    }
}

TEST(Replay, AKeyframeBringsADriftingRoundBackAndSaysByHowMuch)
{
    const ReplayRecording& replay = Recorded();
    PlayedRound played;
    ReplayPlayer player(replay, played.round);
    ASSERT_TRUE(player.Restart());
    // The first seconds without their frames' motion: the round drifts, as on another machine.
    const ReplayFrameShare plain = [&played](float dt) { played.round.FrameWithoutDrawing(dt, GameRandom); };
    while (player.Seconds() < 3.0) {
        player.Next(kNoFrame, kNoEnd);
    }
    while (player.Next(plain, kNoEnd) != ReplayPlayer::Step::End && player.Seconds() < 9.5) {
    }
    EXPECT_TRUE(player.IsDrifting()) << player.CheckpointsMet() << " " << player.CheckpointsMissed();
    while (player.Seconds() < 10.5) {
        player.Next(plain, kNoEnd);
    }
    EXPECT_FALSE(player.IsDrifting()) << "the keyframe at 10 s";
    EXPECT_GT(player.LastDrift(), 0.0f);
    const int missedBefore = player.CheckpointsMissed();
    while (player.Next(plain, kNoEnd) != ReplayPlayer::Step::End) {
    }
    EXPECT_EQ(player.CheckpointsMissed(), missedBefore) << "on the recorded fight again after the keyframe";
}

// A checkpoint sees any change of a ship's place, score or life, wherever it falls in the number's bytes: each
// change below leaves the lowest byte as it was.
TEST(Replay, TheCheckpointsChecksumSeesEveryChangeOfAShipsPlaceScoreOrLife)
{
    PlayedRound played;
    ReplayPlayer player(Recorded(), played.round);
    ASSERT_TRUE(player.Restart());
    const struct {
        const char* what;
        void (*set)(Ship&, int);
        int from, to;
    } cases[] = {
        {"place", [](Ship& s, int x) { s.maty[12] = float(x); }, 5, 10},
        {"kills", [](Ship& s, int n) { s.kills = n; }, 1, 257},
        {"deaths", [](Ship& s, int n) { s.deaths = n; }, 2, 258},
        {"damage", [](Ship& s, int n) { s.DMd.Damage = n; }, 3, 259},
        {"life", [](Ship& s, int alive) { s.DMd.alive = alive; }, 1, 0},
    };
    // The first ship taking part and the last.
    for (const unsigned i : {0u, unsigned(kShips - 1)}) {
        for (const auto& c : cases) {
            Ship& ship = played.round.GetShip(i);
            c.set(ship, c.from);
            const uint64_t before = ShipStateChecksum(played.round);
            c.set(ship, c.to);
            EXPECT_NE(ShipStateChecksum(played.round), before) << c.what << " of ship " << i;
        }
    }
}

// Played straight to a time, or sought there from anywhere: the same state.
TEST(Replay, SeekingBackOrForwardReachesTheStateOfPlayingStraightThere)
{
    const ReplayRecording& replay = Recorded();
    const auto stateAt = [&replay](const std::vector<double>& seeks) {
        PlayedRound played;
        ReplayPlayer player(replay, played.round);
        player.Restart();
        const ReplayFrameShare plain = [&played](float dt) { played.round.FrameWithoutDrawing(dt, GameRandom); };
        for (const double seconds : seeks) {
            player.SeekTo(seconds, plain, kNoEnd);
        }
        return std::make_pair(ShipStateChecksum(played.round), player.Seconds());
    };
    const struct {
        std::vector<double> seeks;
    } cases[] = {{{45.0, 25.0}}, {{5.0, 25.0}}, {{25.0}}, {{59.0, 0.0, 25.0}}};
    PlayedRound straight;
    ReplayPlayer player(replay, straight.round);
    player.Restart();
    const ReplayFrameShare plain = [&straight](float dt) { straight.round.FrameWithoutDrawing(dt, GameRandom); };
    while (player.Seconds() < 25.0) {
        player.Next(plain, kNoEnd);
    }
    for (const auto& c : cases) {
        const auto [sum, seconds] = stateAt(c.seeks);
        EXPECT_EQ(seconds, player.Seconds());
        EXPECT_EQ(sum, ShipStateChecksum(straight.round));
    }
}

std::vector<uint8_t> WithDigestMended(std::vector<uint8_t> bytes)
{
    // A hostile file can carry a right digest: the checks behind it must hold on their own.
    const uint64_t digest = ReplayFileDigest(bytes.data(), bytes.size());
    std::memcpy(bytes.data() + bytes.size() - kReplayDigestBytes, &digest, kReplayDigestBytes);
    return bytes;
}

// A part of a reader's bytes is taken only when it is there; a length past them fails both readers.
TEST(ReplayBytes, APartIsTakenOnlyWhenItIsThere)
{
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    ByteReader whole(bytes, sizeof bytes);
    whole.U8();
    ByteReader part = whole.Split(3);
    EXPECT_TRUE(part.Ok() && whole.Ok());
    EXPECT_EQ(part.Left(), 3u);
    EXPECT_EQ(part.U8(), 2);
    EXPECT_EQ(whole.U8(), 5) << "the part is passed over";
    ByteReader rest(bytes, sizeof bytes);
    ByteReader tooLong = rest.Split(sizeof bytes + 1);
    EXPECT_FALSE(tooLong.Ok());
    EXPECT_EQ(tooLong.Left(), 0u);
    EXPECT_FALSE(rest.Ok());
    ByteReader wrapped(bytes, sizeof bytes);
    EXPECT_FALSE(wrapped.Split(UINT64_MAX - 2).Ok()) << "a length computed below zero";
}

TEST(ReplayFile, RefusesEveryHostileFileWithItsReason)
{
    const std::vector<uint8_t> good = EncodeReplay(Recorded());
    const auto changed = [&good](size_t at, std::vector<uint8_t> with) {
        std::vector<uint8_t> bytes = good;
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<long>(at));
        return WithDigestMended(bytes);
    };
    ReplayRecording outOfOrder = Recorded();
    std::swap(outOfOrder.keyframes[2], outOfOrder.keyframes[3]);
    // The keyframe mark is the one byte that ends each segment but the last.
    const uint8_t keyframeMark = static_cast<uint8_t>(ReplayEventHead(kEventMark, kMarkKeyframe));
    ReplayRecording markInLast = Recorded();
    markInLast.lastEvents.push_back(keyframeMark);
    ReplayRecording markMissing = Recorded();
    std::vector<uint8_t> segment;
    markMissing.SegmentEvents(2, segment);
    ASSERT_EQ(segment.back(), keyframeMark);
    segment.pop_back();
    markMissing.keyframes[2].segment = PackSegment(segment, markMissing.keyframes[2].segmentBytes);
    // A tick taken out of a segment: its ticks no longer count to the next keyframe's clock.
    ReplayRecording tickMissing = Recorded();
    tickMissing.SegmentEvents(2, segment);
    for (ByteReader in(segment.data(), segment.size()); in.Ok() && !in.AtEnd();) {
        const uint8_t* start = in.Here();
        if (ReadReplayEvent(in).kind == kEventTick) {
            segment.erase(segment.begin() + (start - segment.data()), segment.begin() + (in.Here() - segment.data()));
            break;
        }
    }
    tickMissing.keyframes[2].segment = PackSegment(segment, tickMissing.keyframes[2].segmentBytes);
    ReplayRecording segmentTooLarge = Recorded();
    segmentTooLarge.keyframes[1].segmentBytes = kMaxSegmentBytes + 1;
    ReplayRecording segmentSizeWrong = Recorded();
    segmentSizeWrong.keyframes[3].segmentBytes -= 1;
    ReplayRecording hugeShipCount = Recorded();
    hugeShipCount.keyframes[1].state[0] = 0xff;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        ReplayFileProblem problem;
    } cases[] = {
        {"empty", {}, ReplayFileProblem::NotAReplay},
        {"another kind of file", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}, ReplayFileProblem::NotAReplay},
        {"another version", changed(8, {1, 0, 0, 0}), ReplayFileProblem::OtherVersion},
        {"another tuning", changed(12, {0x5a}), ReplayFileProblem::OtherScene},
        {"other models", changed(20, {0x5a}), ReplayFileProblem::OtherScene},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         ReplayFileProblem::Damaged},
        {"a bit flipped", [&good] { auto b = good; b[b.size() / 3] ^= 4; return b; }(), ReplayFileProblem::Damaged},
        {"a bit flipped in the score text", [&good] { auto b = good; b[b.size() - 9] ^= 1; return b; }(),
         ReplayFileProblem::Damaged},
        {"a huge keyframe count", changed(kReplayHeadBytes, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}),
         ReplayFileProblem::Damaged},
        {"keyframes out of order", WithDigestMended(EncodeReplay(outOfOrder)), ReplayFileProblem::Damaged},
        {"a keyframe mark in the last segment", WithDigestMended(EncodeReplay(markInLast)),
         ReplayFileProblem::Damaged},
        {"a segment without its keyframe mark", WithDigestMended(EncodeReplay(markMissing)),
         ReplayFileProblem::Damaged},
        {"a tick taken out of a segment", WithDigestMended(EncodeReplay(tickMissing)), ReplayFileProblem::Damaged},
        {"a segment larger than any recorder writes", WithDigestMended(EncodeReplay(segmentTooLarge)),
         ReplayFileProblem::Damaged},
        {"a segment that inflates past its size", WithDigestMended(EncodeReplay(segmentSizeWrong)),
         ReplayFileProblem::Damaged},
        {"a ship count beyond the fleet", WithDigestMended(EncodeReplay(hugeShipCount)), ReplayFileProblem::Damaged},
    };
    for (const auto& c : cases) {
        ReplayRecording read;
        read.scores = "untouched";
        EXPECT_EQ(DecodeReplay(c.bytes.data(), c.bytes.size(), Bundled().digest, read).problem, c.problem) << c.name;
        EXPECT_EQ(read.scores, "untouched") << c.name << ": a refused file changes nothing";
    }
}

// Keyframe 0 of the recorded round, changed in a round, and the file that then holds it.
std::vector<uint8_t> WithFirstKeyframe(const std::function<void(GameRound&)>& change,
                                       const std::function<void(std::vector<uint8_t>&)>& patch = nullptr)
{
    ReplayRecording replay = Recorded();
    PlayedRound played;
    ReplayPlayer player(replay, played.round);
    EXPECT_TRUE(player.Restart());
    change(played.round);
    std::vector<std::vector<uint8_t>> states(replay.keyframes.size());
    for (size_t k = 0; k < states.size(); ++k) {
        EXPECT_TRUE(replay.KeyframeState(k, states[k]));
    }
    states[0].clear();
    ByteWriter out(states[0]);
    WriteRoundState(played.round, GameRandomSequence(), out);
    if (patch) {
        patch(states[0]);
    }
    // The keyframes after it are kept as their changes from the one before.
    for (size_t k = 0; k < states.size(); ++k) {
        replay.keyframes[k].state = KeptKeyframeState(k, states[k], k > 0 ? states[k - 1] : states[k]);
    }
    return WithDigestMended(EncodeReplay(replay));
}

// Every number a file gives is one the game can make, and a refusal names the value.
TEST(ReplayFile, RefusesNumbersTheGameCannotMakeAndSaysWhichValue)
{
    const auto secondAccum = [](double seconds) {
        return [seconds](std::vector<uint8_t>& state) { std::memcpy(state.data() + 20, &seconds, sizeof seconds); };
    };
    const auto withFirstTime = [](double seconds) {
        ReplayRecording replay = Recorded();
        replay.keyframes[0].seconds = seconds;
        return WithDigestMended(EncodeReplay(replay));
    };
    const auto withLastTick = [](float dt) {
        ReplayRecording replay = Recorded();
        uint32_t last = replay.keyframes.back().lastTick;
        ByteWriter(replay.lastEvents).VarUint(ReplayEventHead(kEventTick, DtPayload(dt, last)));
        return WithDigestMended(EncodeReplay(replay));
    };
    const auto noChange = [](GameRound&) {};
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* named;  // in the reason; null for a file the game can make
    } cases[] = {
        {"a mass lighter than the damping flies with",
         WithFirstKeyframe([](GameRound& r) { r.GetShip(2).mass = 0.001f; }), "ship 2's mass"},
        {"a mass that is not a number",
         WithFirstKeyframe([](GameRound& r) { r.GetShip(1).mass = std::nanf(""); }), "ship 1's mass"},
        {"a damping that is neither of the ship's",
         WithFirstKeyframe([](GameRound& r) { r.GetShip(3).b[kRoll] = -7.0f; }), "ship 3's b"},
        {"a timer that is not finite",
         WithFirstKeyframe([](GameRound& r) { r.GetShip(0).shotTimer = INFINITY; }), "ship 0's shotTimer"},
        {"a pilot aiming at a ship not taking part",
         WithFirstKeyframe([](GameRound& r) {
             r.GetShip(4).hasTarget = 1;
             r.GetShip(4).target = &r.GetShip(kShips + 2);
         }),
         "ship 4's target"},
        {"a dropped target left from a bigger round", WithFirstKeyframe([](GameRound& r) {
             r.GetShip(4).hasTarget = 0;
             r.GetShip(4).target = &r.GetShip(kFleetSize - 1);
         }),
         nullptr},
        {"a round clock that is not a number", WithFirstKeyframe(noChange, secondAccum(std::nan(""))), "round clock"},
        {"a round clock past what ticks count", WithFirstKeyframe(noChange, secondAccum(1e300)), "round clock"},
        {"a keyframe time of infinity", withFirstTime(INFINITY), "keyframe 0"},
        {"a keyframe time of 1e300", withFirstTime(1e300), "keyframe 0"},
        {"a keyframe time off its clock", withFirstTime(60.5), "keyframe 0"},
        {"a tick that is not a number", withLastTick(std::nanf("")), "time is not a number of seconds"},
        {"a tick of minus a second", withLastTick(-1.0f), "time is not a number of seconds"},
        {"a tick after the round ended", withLastTick(0.01f), "after its round ended"},
    };
    for (const auto& c : cases) {
        ReplayRecording read;
        const ReplayReadResult result = DecodeReplay(c.bytes.data(), c.bytes.size(), Bundled().digest, read);
        if (c.named == nullptr) {
            EXPECT_EQ(result.problem, ReplayFileProblem::None) << c.name << ": " << result.detail;
            continue;
        }
        EXPECT_EQ(result.problem, ReplayFileProblem::Damaged) << c.name;
        EXPECT_NE(result.detail.find(c.named), std::string::npos) << c.name << ": " << result.detail;
        EXPECT_NE(DescribeReplayProblem(result).find(wxString::FromUTF8(result.detail)), wxString::npos) << c.name;
    }
}

// No length or offset derived from a file reaches past it: every cut of a file that carries right digests,
// also where the file's own digest overlaps the scene's, is refused (the sanitizers see any read past).
TEST(ReplayFile, EveryCutWithRightDigestsIsRefusedWithoutReadingPastIt)
{
    const std::vector<uint8_t> good = EncodeReplay(Recorded());
    for (size_t size = 0; size < kReplayHeadBytes + kReplayDigestBytes + 64; ++size) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
        if (size >= kReplayDigestBytes) {
            cut = WithDigestMended(cut);
        }
        ReplayRecording read;
        const auto heap = std::make_unique<uint8_t[]>(size + 1);  // exactly the file's bytes, for the sanitizers
        std::memcpy(heap.get(), cut.data(), size);
        EXPECT_NE(DecodeReplay(heap.get(), size, Bundled().digest, read).problem, ReplayFileProblem::None) << size;
    }
}

// The time a file may cost is bounded before it plays: long ticks of the lightest ships the tuning allows, of
// 64 ships for hours, are refused as too costly, without being played.
TEST(ReplayFile, AFileThatAsksForMoreWorkThanItsBudgetIsRefusedBeforeItPlays)
{
    GameParameters light = Bundled().params;
    light.ship_mass = 1e-9f;  // the lightest mass the damping allows instead
    GameRound round;
    round.CreateFleet(Bundled().model);
    GameRandomSequence() = GameRandomState::Seeded(5);
    round.Restart(kFleetSize, kLongestRoundMinutes, kComputerFliesShip0, GameRandom);
    round.Tune(light);
    RoundRecorder recorder;
    recorder.Begin(round, Bundled().digest);
    ReplayRecording replay = recorder.Recording();
    // Written as the recorder writes ticks, with the round clock counting them, but none of them played.
    constexpr float kLongTick = 10.0f;
    RoundTime clock{1, 0.0};
    uint32_t last = replay.keyframes[0].lastTick;
    ByteWriter out(replay.lastEvents);
    const uint64_t perTick =
        static_cast<uint64_t>(ShipSubStepCount(kLongTick, ShipStepSeconds(round.Ships(), kFleetSize))) * kFleetSize;
    for (uint64_t work = 0; work <= kMaxReplayWork; work += perTick + 1) {
        out.VarUint(ReplayEventHead(kEventTick, DtPayload(kLongTick, last)));
        ASSERT_FALSE(clock.Count(kLongTick, kLongestRoundMinutes));
    }
    replay.seconds = clock.Seconds();
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    ReplayRecording read;
    const ReplayReadResult result = DecodeReplay(bytes.data(), bytes.size(), Bundled().digest, read);
    EXPECT_EQ(result.problem, ReplayFileProblem::TooCostly) << result.detail;
    EXPECT_NE(DescribeReplayProblem(result).find("too long to play"), wxString::npos);
}

TEST(ReplayFile, EveryTruncationAndEveryFlippedBitOfTheHeadIsRefused)
{
    const std::vector<uint8_t> good = EncodeReplay(Recorded());
    ReplayRecording read;
    for (size_t size = 0; size < good.size(); size += 1 + size / 7) {
        EXPECT_NE(DecodeReplay(good.data(), size, Bundled().digest, read).problem, ReplayFileProblem::None) << size;
    }
    // With the digest mended, so that the structure's own checks meet each flipped bit.
    for (size_t at = 0; at < 48; ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<uint8_t> bytes = good;
            bytes[at] ^= static_cast<uint8_t>(1 << bit);
            bytes = WithDigestMended(bytes);
            const ReplayReadResult result = DecodeReplay(bytes.data(), bytes.size(), Bundled().digest, read);
            if (result.problem == ReplayFileProblem::None) {
                // A flip inside a dt or a round time is still a replay: it must start and play on without harm.
                PlayedRound played;
                ReplayPlayer player(read, played.round);
                ASSERT_TRUE(player.Restart()) << at << " " << bit;
                for (int n = 0; n < 2000; ++n) {
                    player.Next(kNoFrame, kNoEnd);
                }
                EXPECT_FALSE(player.IsBroken());
            }
        }
    }
}

// A save that fails half-way (a full disk: a file size limit that holds for root too) leaves the replay it
// would have replaced whole, and nothing else.
TEST(ReplayFile, AFailedSaveLeavesTheFileItWouldHaveReplaced)
{
    const TempDir dir;
    const wxString path = wxString::FromUTF8(dir.File("round.vexa-replay"));
    ASSERT_TRUE(WriteReplayFile(path, Recorded()));
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlimit full = limit;
    full.rlim_cur = 1000;
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    setrlimit(RLIMIT_FSIZE, &full);
    const bool saved = WriteReplayFile(path, Recorded());
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(saved);
    ReplayRecording read;
    EXPECT_EQ(ReadReplayFile(path, Bundled().digest, read).problem, ReplayFileProblem::None);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(ReplayFile, ReadsBackWhatItWrote)
{
    const TempDir dir;
    const wxString path = wxString::FromUTF8(dir.File("round.vexa-replay"));
    ASSERT_TRUE(WriteReplayFile(path, Recorded()));
    ReplayRecording read;
    EXPECT_EQ(ReadReplayFile(path, Bundled().digest, read).problem, ReplayFileProblem::None);
    EXPECT_EQ(AllEvents(read), AllEvents(Recorded()));
    EXPECT_EQ(read.keyframes.size(), Recorded().keyframes.size());
    EXPECT_EQ(ReadReplayFile(path + ".missing", Bundled().digest, read).problem, ReplayFileProblem::NotOpened);
    const wxString message = DescribeReplayProblem(ReplayReadResult{ReplayFileProblem::OtherVersion, 7});
    EXPECT_NE(message.find("version 7"), wxString::npos) << message;
}

// Whatever a tick or frame lasted, the replay plays it for the same time to the bit.
TEST(Replay, EveryLengthOfATickIsPlayedBackExactly)
{
    const float lengths[] = {1.0f / kTicksPerSecond, 1.0f / 60.0f, 0.0123456789f, 1e-7f, 3.3e-5f, 0.0f, 0.25f,
                             5.0f, 60.0f, 1e-7f, std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::quiet_NaN(),
                             // laps of the game's clock
                             static_cast<float>(MicrosecondsToSeconds(52)),
                             static_cast<float>(MicrosecondsToSeconds(1)),
                             static_cast<float>(MicrosecondsToSeconds(123456))};
    uint32_t written = 0;
    uint32_t read = 0;
    for (const float dt : lengths) {
        const float played = DtFromPayload(DtPayload(dt, written), read);
        EXPECT_EQ(FloatBits(played), FloatBits(dt)) << dt;
    }
}

// A replay is watched only with what its fight depends on: the tuning as read and the models. A comment in
// param.txt, a picture, a sound, a backup or any other stray file changes nothing, and the digest says which
// of the two differs.
TEST(Replay, TheScenesDigestFollowsTheTuningAsReadAndTheModelsAndNothingElse)
{
    namespace fs = std::filesystem;
    const TempDir temp;
    const fs::path scene = temp.Path() / "scene";
    const auto changedDigest = [&scene](const std::function<void()>& change) {
        fs::remove_all(scene);
        fs::copy(VEXA_SCENE_DIR, scene, fs::copy_options::recursive);
        change();
        GameParameters params;
        ReadGameParameters(wxString(scene.string()) + "/param.txt", params);
        return DigestScene(scene.string(), params);
    };
    const auto appendTo = [&scene](const std::string& name, const std::string& text) {
        return [&scene, name, text] { std::ofstream(scene / name, std::ios::app | std::ios::binary) << text; };
    };
    const auto firstValueDoubled = [&scene] {
        std::ifstream in(scene / "param.txt");
        std::string first, rest, line;
        std::getline(in, first);
        while (std::getline(in, line)) {
            rest += line + "\n";
        }
        std::ofstream(scene / "param.txt", std::ios::trunc) << "1000 " << first << "\n" << rest;
    };
    const SceneDigest bundled = changedDigest([] {});
    EXPECT_EQ(bundled, Bundled().digest);
    const struct {
        const char* name;
        std::function<void()> change;
        bool tuningDiffers;
        bool modelsDiffer;
    } cases[] = {
        {"a tuning value", firstValueDoubled, true, false},
        {"a line after param.txt's own", appendTo("param.txt", "a note of the author's\n"), false, false},
        {"the ship", appendTo("ship1.kzm", "\n"), false, true},
        {"the background", appendTo("background.kzm", "\n"), false, true},
        {"the ship missing", [&scene] { fs::remove(scene / "ship1.kzm"); }, false, true},
        {"a pipe for the ship", [&scene] { fs::remove(scene / "ship1.kzm"); mkfifo((scene / "ship1.kzm").c_str(), 0600); },
         false, true},
        {"a picture", appendTo("cabine.jpg", "\n"), false, false},
        {"a sound", appendTo("sfx_laser.wav", "\n"), false, false},
        {"a stray note", appendTo("notes.txt", "notes"), false, false},
        {"an editor's backup", appendTo("round.vexa-replay~", "x"), false, false},
        {"a replay saved without its extension", appendTo("round", "VEXAREPL"), false, false},
    };
    for (const auto& c : cases) {
        const SceneDigest changed = changedDigest(c.change);
        EXPECT_EQ(changed.tuning != bundled.tuning, c.tuningDiffers) << c.name;
        EXPECT_EQ(changed.models != bundled.models, c.modelsDiffer) << c.name;
    }
}

// A model is read up to the model reader's bound, and a longer one counts its length.
TEST(Replay, TheModelsDigestReadsAModelNoFurtherThanTheModelReaderTakes)
{
    namespace fs = std::filesystem;
    const TempDir temp;
    const fs::path scene = temp.Path() / "scene";
    fs::copy(VEXA_SCENE_DIR, scene, fs::copy_options::recursive);
    const fs::path ship = scene / "ship1.kzm";
    const auto digestWith = [&](uint64_t length, off_t changedByte) {
        const int fd = open(ship.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_EQ(ftruncate(fd, static_cast<off_t>(length)), 0);
        EXPECT_TRUE(changedByte < 0 || pwrite(fd, "x", 1, changedByte) == 1);
        close(fd);
        return ModelsDigest(scene.string());
    };
    const uint64_t bound = static_cast<uint64_t>(kMaxModelFileBytes);
    const uint64_t plain = digestWith(bound + 4096, -1);
    EXPECT_NE(digestWith(bound + 4096, static_cast<off_t>(bound) - 1), plain) << "a byte within the bound";
    EXPECT_EQ(digestWith(bound + 4096, static_cast<off_t>(bound) + 1), plain) << "a byte past the bound";
    EXPECT_NE(digestWith(bound + 4097, -1), plain) << "a longer file";
}

}  // namespace

namespace {

// Events as the recorder writes them, from a list of tick dts with a frame after every `frameEvery` ticks.
std::vector<uint8_t> TickEvents(const std::vector<float>& dts, size_t frameEvery)
{
    std::vector<uint8_t> events;
    ByteWriter out(events);
    uint32_t lastTick = 0, lastFrame = 0;
    for (size_t i = 0; i < dts.size(); ++i) {
        out.VarUint(ReplayEventHead(kEventTick, DtPayload(dts[i], lastTick)));
        if (i % frameEvery == frameEvery - 1) {
            out.VarUint(ReplayEventHead(kEventFrame, DtPayload(dts[i] * frameEvery, lastFrame)));
        }
    }
    return events;
}

TEST(ReplaySegment, UnpacksToTheEventsItPacked)
{
    std::vector<float> uneven;
    for (int i = 0; i < 5000; ++i) {
        uneven.push_back(5.2e-5f + 1e-9f * static_cast<float>((i * 7919) % 3001));
    }
    std::vector<uint8_t> mixed = TickEvents({1e-3f, 0.3f, 1e-7f, 0.0f, 9.0f, 2.5e-5f}, 2);
    ByteWriter out(mixed);
    out.VarUint(ReplayEventHead(kEventControls, 0));
    PlayerControls{}.Write(out);
    out.VarUint(ReplayEventHead(kEventMark, kMarkCheckpoint));
    out.U64(0x0123456789abcdefull);
    out.VarUint(ReplayEventHead(kEventMark, kMarkKeyframe));
    const struct {
        const char* name;
        std::vector<uint8_t> events;
    } cases[] = {
        {"no events", {}},
        {"steady ticks", TickEvents(std::vector<float>(3000, 1.0f / 3000), 50)},
        {"uneven ticks", TickEvents(uneven, 300)},
        {"dts kept by their bits, controls and marks", mixed},
    };
    for (const auto& c : cases) {
        uint64_t packedBytes = 0;
        const std::vector<uint8_t> packed = PackSegment(c.events, packedBytes);
        std::vector<uint8_t> events;
        ASSERT_TRUE(UnpackSegment(packed, packedBytes, events)) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_FALSE(UnpackSegment(packed, packedBytes + 1, events)) << c.name << ": a size it does not have";
        const std::vector<uint8_t> cut(packed.begin(), packed.end() - 1);
        EXPECT_FALSE(UnpackSegment(cut, packedBytes, events)) << c.name << ": cut short";
    }
}

// The game's clocks lap in whole microseconds, which the events keep in about a byte a tick however uneven the
// ticks are; finer dts are kept to the bit too (above).
TEST(ReplaySegment, TheGameClocksLapsCostAboutAByteATick)
{
    std::vector<float> laps;
    uint32_t seed = 1;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        laps.push_back(static_cast<float>(MicrosecondsToSeconds(30 + (seed >> 16) % 60)));
    }
    const std::vector<uint8_t> events = TickEvents(laps, 300);
    uint64_t packedBytes = 0;
    const std::vector<uint8_t> packed = PackSegment(events, packedBytes);
    std::vector<uint8_t> played;
    ASSERT_TRUE(UnpackSegment(packed, packedBytes, played));
    EXPECT_EQ(played, events);
    EXPECT_LT(packed.size(), laps.size() * 5 / 4);
}

// Planes that deflate well but do not hold events as the recorder writes them.
TEST(ReplaySegment, RefusesPlanesThatHoldNoEvents)
{
    const struct {
        const char* name;
        std::vector<uint8_t> packed;
    } cases[] = {
        {"a tick without its payload", JoinPlanes({0, 0}, {5}, {0})},
        {"a payload without its tick", JoinPlanes({0}, {5, 6}, {0, 0})},
        {"a high part left over", JoinPlanes({0}, {5}, {0, 0})},
        {"a tick's payload in the events", JoinPlanes({4}, {5}, {0})},
        {"a dt past any the recorder makes", JoinPlanes({0}, {0}, {0xff, 0xff, 0xff, 0xff, 0x7f})},
        {"a dt in a form no recorder makes", JoinPlanes({0}, {3}, {0})},
        {"an unknown mark", JoinPlanes({static_cast<uint8_t>(ReplayEventHead(kEventMark, 2))}, {}, {})},
        {"sizes that claim more than there is", {0x7f, 0x7f, 0}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> events = {42};
        EXPECT_FALSE(UnpackSegment(Deflate(c.packed), c.packed.size(), events)) << c.name;
        EXPECT_EQ(events, std::vector<uint8_t>{42}) << c.name << ": a refused segment changes nothing";
    }
}

}  // namespace
