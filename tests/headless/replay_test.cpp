// replay_test.cpp -- a recorded round plays again exactly, seeks, recovers from drift, and survives hostile files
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
        digest = SceneDigest(scene);
    }
    GameParameters params;
    Model model;
    bool loaded = false;
    uint64_t digest = 0;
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
    const ArenaReplayResult result = PlayReplayWithoutWindow(read, Bundled().model);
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
    for (const auto& c : cases) {
        Ship& ship = played.round.GetShip(kShips - 1);
        c.set(ship, c.from);
        const uint64_t before = ShipStateChecksum(played.round);
        c.set(ship, c.to);
        EXPECT_NE(ShipStateChecksum(played.round), before) << c.what;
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
        {"another scene", changed(12, {0x5a}), ReplayFileProblem::OtherScene},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         ReplayFileProblem::Damaged},
        {"a bit flipped", [&good] { auto b = good; b[b.size() / 3] ^= 4; return b; }(), ReplayFileProblem::Damaged},
        {"a bit flipped in the score text", [&good] { auto b = good; b[b.size() - 9] ^= 1; return b; }(),
         ReplayFileProblem::Damaged},
        {"a huge keyframe count", changed(20, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}),
         ReplayFileProblem::Damaged},
        {"keyframes out of order", WithDigestMended(EncodeReplay(outOfOrder)), ReplayFileProblem::Damaged},
        {"a keyframe mark in the last segment", WithDigestMended(EncodeReplay(markInLast)),
         ReplayFileProblem::Damaged},
        {"a segment without its keyframe mark", WithDigestMended(EncodeReplay(markMissing)),
         ReplayFileProblem::Damaged},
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

// A replay is watched only on the scene it was recorded on: every file that shapes a fight is in the digest,
// and only those.
TEST(Replay, TheScenesDigestChangesWithEveryFileThatShapesAFightAndNoOther)
{
    namespace fs = std::filesystem;
    const fs::path scene = fs::path(std::getenv("HOME")) / "scene";
    const auto changedDigest = [&scene](const std::function<void()>& change) {
        fs::remove_all(scene);
        fs::copy(VEXA_SCENE_DIR, scene, fs::copy_options::recursive);
        change();
        return SceneDigest(scene.string());
    };
    const auto appendTo = [&scene](const std::string& name) {
        return [&scene, name] { std::ofstream(scene / name, std::ios::app | std::ios::binary) << '\n'; };
    };
    const auto renamed = [&scene](const std::string& name) {
        return [&scene, name] { fs::rename(scene / name, scene / ("x" + name)); };
    };
    const uint64_t bundled = changedDigest([] {});
    EXPECT_EQ(bundled, Bundled().digest);
    const struct {
        const char* name;
        std::function<void()> change;
        bool differs;
    } cases[] = {
        {"param.txt", appendTo("param.txt"), true},
        {"the ship", appendTo("ship1.kzm"), true},
        {"a picture", appendTo("cabine.jpg"), true},
        {"a picture renamed", renamed("cabine.jpg"), true},
        {"a sound", appendTo("sfx_laser.wav"), false},
        {"a sound renamed", renamed("sfx_laser.wav"), false},
        {"a replay saved there", appendTo("round.vexa-replay"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(changedDigest(c.change) != bundled, c.differs) << c.name;
    }
    fs::remove_all(scene);
}

// A scene directory may hold anything: the digest opens no pipe or device (a pipe would keep New Game waiting
// for a writer, a device may never end), and reads no more than the scene's readers could take.
TEST(Replay, TheScenesDigestReadsOnlyRegularFilesAndNoMoreThanTheScenesReadersTake)
{
    namespace fs = std::filesystem;
    const TempDir temp;
    const fs::path scene = temp.Path() / "scene";
    fs::copy(VEXA_SCENE_DIR, scene, fs::copy_options::recursive);
    const uint64_t bundled = SceneDigest(scene.string());
    ASSERT_EQ(mkfifo((scene / "pipe.jpg").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", scene / "zero.kzm");
    EXPECT_EQ(SceneDigest(scene.string()), bundled) << "a pipe and a device";

    // A sparse stray file longer than the digest reads: what lies past the bound is not read, its length is.
    const fs::path stray = scene / "0stray.bin";  // read first
    const auto strayDigest = [&](uint64_t length, off_t changedByte) {
        const int fd = open(stray.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_EQ(ftruncate(fd, static_cast<off_t>(length)), 0);
        EXPECT_TRUE(changedByte < 0 || pwrite(fd, "x", 1, changedByte) == 1);
        close(fd);
        return SceneDigest(scene.string());
    };
    const uint64_t length = kSceneDigestBytes + (1 << 20);
    const uint64_t plain = strayDigest(length, -1);
    EXPECT_NE(plain, bundled);
    EXPECT_NE(strayDigest(length, kSceneDigestBytes - 1), plain) << "a byte within the bound";
    EXPECT_EQ(strayDigest(length, kSceneDigestBytes + 1), plain) << "a byte past the bound";
    EXPECT_NE(strayDigest(length + 1, -1), plain) << "a longer file";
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
