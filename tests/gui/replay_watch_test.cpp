// replay_watch_test.cpp -- a round played with real input in the real event loop, saved, watched again at 8x
#include "app/tu_t_form.h"
#include "sim/game_random.h"
#include "sim/replay_file.h"
#include "sim/round_recorder.h"
#include "sim/scene_digest.h"
#include "tests/gui/arena_check.h"
#include "tests/gui/game_session.h"
#include "tests/gui/game_window_test.h"
#include "tests/gui/keyboard.h"
#include "tests/gui/pointer.h"
#include "tools/arena/arena_round.h"
#include "tools/harness/event_loop_run.h"
#include "tools/harness/message_box_catcher.h"
#include "tools/harness/round_start.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kShips = 6;

// Keys, the pointer and the button as the X server delivers them, each held a while.
void FlyWithRealInput(TuTFormArea* view)
{
    wxUIActionSimulator input;
    const wxPoint centre = view->ClientToScreen(wxPoint(view->GetClientSize().x / 2, view->GetClientSize().y / 2));
    ASSERT_TRUE(MovePointerTo(centre));
    const int keys[] = {WXK_UP, WXK_LEFT, 'S', WXK_DOWN, 'W'};
    for (const int key : keys) {
        HoldOnKeyboard(key);
        RunLoopFor(std::chrono::milliseconds(300));
        LetGoOnKeyboard(key);
        RunLoopFor(std::chrono::milliseconds(100));
    }
    TypeOnKeyboard('Q');
    input.MouseMove(centre + wxSize(-view->GetClientSize().x / 8, view->GetClientSize().y / 10));
    input.MouseDown();
    RunLoopFor(std::chrono::milliseconds(800));
    input.MouseUp();
    RunLoopFor(std::chrono::milliseconds(500));
}

using ReplayWatchTest = GameWindowTest;

// The scene's ship model, without its pictures, as the arena loads it.
void LoadShip(const wxString& scene, Model& ship)
{
    unsigned int textures[kTextureTableSize] = {};
    int textureCount = 0;
    NoPicturesHost noPictures;
    ASSERT_TRUE(ship.Load(scene + "/ship1.kzm", textures, textureCount, noPictures));
}

TEST_F(ReplayWatchTest, ARoundPlayedWithRealInputIsWatchedAgainAtEightTimesWithTheSameScoresAndCheckpoints)
{
    StartRound(*m_view, kShips, 1, kHumanFliesShip0, m_frame->GetParameters());
    FlyWithRealInput(m_view);
    wxString recordedScores;
    {
        const MessageBoxCatcher boxes([&recordedScores](const CaughtBox& box) { recordedScores = box.message; });
        ASSERT_TRUE(WaitUntil([this] { return m_view->GetRoundSeconds() > 63.0; })) << "a few seconds of fight";
        m_view->Tick(60.0f);  // the rest of the minute at once, as a long stall
        ASSERT_EQ(boxes.Count(), 1);
    }
    EXPECT_EQ(m_frame->IsRunning(), 0);

    wxTEST_DIALOG(Command(m_frame, ID_SAVE_REPLAY), ChooseFile(ReplayPath()));
    ASSERT_TRUE(wxFileName::FileExists(ReplayPath()));
    // The arena, with no display, plays the game's replay to the bit.
    const ArenaVerdict arena = CheckWithArena(m_scene.Path(), ReplayPath());
    EXPECT_EQ(arena.exitStatus, 0) << arena.output;
    EXPECT_GE(arena.checkpoints, 3) << arena.output;
    EXPECT_EQ(arena.matched, arena.checkpoints) << arena.output;

    int checkpoints = -1;
    int missed = -1;
    wxString watchedScores;
    const MessageBoxCatcher boxes([&](const CaughtBox& box) {
        watchedScores = box.message;
        checkpoints = m_view->GetReplayPlayer().CheckpointsMet();
        missed = m_view->GetReplayPlayer().CheckpointsMissed();
    });
    wxTEST_DIALOG(Command(m_frame, ID_WATCH_REPLAY), ChooseFile(ReplayPath()));
    ASSERT_TRUE(m_view->IsWatching());
    EXPECT_EQ(m_frame->IsRunning(), 1);
    TypeOnKeyboard('5');
    ASSERT_TRUE(WaitUntil([this] { return !m_view->IsWatching() || m_view->GetReplaySpeed() == 8.0f; }));
    ASSERT_TRUE(WaitUntil([this] { return !m_view->IsWatching(); })) << "the replay reaches its end";
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(watchedScores, recordedScores);
    EXPECT_GE(checkpoints, 3);
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(m_frame->IsRunning(), 0) << "the stopped state of the rules";
}

// A round the arena records with no display is watched in the game to the bit, to its score box.
TEST_F(ReplayWatchTest, AnArenaRecordingIsWatchedInTheGameWithEveryCheckpointMatched)
{
    const ArenaVerdict recorded = RunArena({"--scene", m_scene.Path().utf8_string(), "--ships", "12", "--minutes",
                                            "1", "--rate", "120", "--record", ReplayPath().utf8_string()});
    ASSERT_EQ(recorded.exitStatus, 0) << recorded.output;
    int checkpoints = -1, missed = -1;
    wxString watchedScores;
    const MessageBoxCatcher boxes([&](const CaughtBox& box) {
        watchedScores = box.message;
        checkpoints = m_view->GetReplayPlayer().CheckpointsMet();
        missed = m_view->GetReplayPlayer().CheckpointsMissed();
    });
    ASSERT_EQ(m_view->WatchReplay(ReplayPath(), m_frame->GetParameters()), "");
    TypeOnKeyboard('5');
    ASSERT_TRUE(WaitUntil([this] { return !m_view->IsWatching(); })) << "the replay reaches its end";
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_NE(recorded.output.find(watchedScores), wxString::npos) << recorded.output << "\n" << watchedScores;
    EXPECT_EQ(checkpoints, 59);
    EXPECT_EQ(missed, 0);
}

// Every round the game records can be watched, whatever came before it: rounds after rounds of every other size
// (their pilots' dropped targets still name ships of the bigger round), after watching, after a pause, each
// saved mid-round and watched to its end with every checkpoint matched.
TEST_F(ReplayWatchTest, ARoundAfterARoundOfAnotherSizeOrAfterWatchingIsWatchedToTheBit)
{
    const int sizes[] = {8, 4, 64, 1, 13, 2};
    for (size_t k = 0; k < std::size(sizes); ++k) {
        SCOPED_TRACE("round " + std::to_string(k) + " of " + std::to_string(sizes[k]) + " ships");
        StartRound(*m_view, sizes[k], kFirstOfferedMinutes, kComputerFliesShip0, m_frame->GetParameters());
        ASSERT_TRUE(WaitUntil([this] { return m_view->GetRoundSeconds() > 62.5; })) << "targets chosen";
        if (k % 2 == 1) {
            TypeOnKeyboard('P');
            RunLoopFor(std::chrono::milliseconds(200));
            TypeOnKeyboard('P');
            ASSERT_TRUE(WaitUntil([this] { return !m_view->IsPaused(); }));
        }
        ASSERT_TRUE(m_view->SaveReplay(ReplayPath()));
        ASSERT_EQ(m_view->WatchReplay(ReplayPath(), m_frame->GetParameters()), "");
        TypeOnKeyboard('5');
        int missed = -1, met = -1;
        ASSERT_TRUE(WaitUntil([&] {
            if (m_view->IsWatching()) {
                missed = m_view->GetReplayPlayer().CheckpointsMissed();
                met = m_view->GetReplayPlayer().CheckpointsMet();
            }
            return !m_view->IsWatching();
        }));
        EXPECT_GE(met, 2);
        EXPECT_EQ(missed, 0);
    }
}

// The arena's verdict: a fight that parts from its recording (here one recorded with its frames' motion in plain
// code, which the arena composes on OpenGL's stack) fails, and says how.
TEST_F(ReplayWatchTest, TheArenaFailsAReplayWhoseFightPartsFromItsRecording)
{
    Model ship;
    ASSERT_NO_FATAL_FAILURE(LoadShip(m_scene.Path(), ship));
    RoundRecorder recorder;
    ArenaRound round(ship, m_frame->GetParameters(), 16, 1, GameRandom);
    round.RecordInto(&recorder, DigestScene(m_scene.Path(), m_frame->GetParameters()));
    round.Start();
    while (round.Step(1.0f / 120.0f)) {
    }
    ASSERT_TRUE(WriteReplayFile(ReplayPath(), recorder.Recording()));
    const ArenaVerdict arena = CheckWithArena(m_scene.Path(), ReplayPath());
    EXPECT_EQ(arena.exitStatus, 1) << arena.output;
    EXPECT_LT(arena.matched, arena.checkpoints) << arena.output;
    EXPECT_NE(arena.output.find("drifted"), wxString::npos) << arena.output;
    EXPECT_EQ(arena.output.find("up to 0 units"), wxString::npos) << arena.output;
}

// A replay of less than a second holds no checkpoint: the arena and the game say that nothing was checked.
TEST_F(ReplayWatchTest, AReplayShorterThanASecondIsFlaggedAsUncheckedByTheArenaAndTheGame)
{
    StartRound(*m_view, kShips, kFirstOfferedMinutes, kHumanFliesShip0, m_frame->GetParameters());
    RunLoopFor(std::chrono::milliseconds(100));
    m_view->SetPaused(true);
    ASSERT_LT(m_view->GetRoundSeconds(), 61.0);
    ASSERT_TRUE(m_view->SaveReplay(ReplayPath()));
    const ArenaVerdict arena = CheckWithArena(m_scene.Path(), ReplayPath());
    EXPECT_EQ(arena.exitStatus, 1) << arena.output;
    EXPECT_NE(arena.output.find("unchecked"), wxString::npos) << arena.output;
    ASSERT_EQ(m_view->WatchReplay(ReplayPath(), m_frame->GetParameters()), "");
    EXPECT_NE(m_frame->GetStatusBar()->GetStatusText().find("no checkpoint"), wxString::npos)
        << m_frame->GetStatusBar()->GetStatusText();
}

TEST_F(ReplayWatchTest, WhileWatchingThePlayersKeysFlyNothingAndTheReplayKeysActUntilNewGameEndsIt)
{
    StartRound(*m_view, kShips, kFirstOfferedMinutes, kHumanFliesShip0, m_frame->GetParameters());
    RunLoopFor(std::chrono::milliseconds(3000));
    ASSERT_TRUE(m_view->SaveReplay(ReplayPath()));
    ASSERT_EQ(m_view->WatchReplay(ReplayPath(), m_frame->GetParameters()), "");
    RunLoopFor(std::chrono::milliseconds(300));
    SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, WXK_HOME);
    const Ship& player = m_view->GetShip(0);
    const float pitch = player.u[kPitch];
    SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, WXK_UP);
    EXPECT_EQ(player.u[kPitch], pitch) << "the arrow flies nothing";
    SendKeyToHandler(*m_view, wxEVT_KEY_UP, WXK_UP);
    EXPECT_EQ(player.u[kPitch], pitch);
    SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, 'C');
    EXPECT_EQ(m_view->GetCameraShip(), 1) << "C rides the next ship";
    // Keys 1 to 5 watch at half, once, twice, four and eight times the speed: a tick of a quarter second plays
    // that much of the round.
    const struct {
        int key;
        double speed;
    } speeds[] = {{'5', 8.0}, {'1', 0.5}, {'4', 4.0}, {'2', 1.0}, {'3', 2.0}};
    for (const auto& s : speeds) {
        SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, s.key);
        SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, WXK_HOME);
        const double before = m_view->GetReplayPlayer().Seconds();
        m_view->Tick(0.25f);
        // Played up to the first recorded tick at or past it.
        const double played = m_view->GetReplayPlayer().Seconds() - before;
        EXPECT_GE(played, 0.25 * s.speed - 1e-6) << char(s.key);
        EXPECT_LT(played, 0.25 * s.speed + 0.1) << char(s.key);
    }
    for (const int key : {'0', '6', '9'}) {
        SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, key);
        EXPECT_EQ(m_view->GetReplaySpeed(), 2.0f) << "no speed past the five: " << char(key);
    }
    SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, '.');
    EXPECT_GE(m_view->GetReplayPlayer().Seconds(), 1.0) << "10 s on, or to the end of what was recorded";
    SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, ',');
    EXPECT_LT(m_view->GetReplayPlayer().Seconds(), 0.1) << "10 s back";
    // Back past the start is the start, and the replay plays on from there at once.
    m_view->Tick(0.25f);
    EXPECT_GE(m_view->GetReplayPlayer().Seconds(), 0.5 - 1e-6);

    StartRound(*m_view, kShips, kFirstOfferedMinutes, kHumanFliesShip0, m_frame->GetParameters());
    EXPECT_FALSE(m_view->IsWatching());
    EXPECT_EQ(m_frame->IsRunning(), 1);
}

// A file may hold millions of ticks in a moment of the round, more than any machine plays in a turn of the loop:
// a turn plays what it can in its share of wall time, paints, and the next goes on, so the window keeps
// answering; a seek asked for while paused goes on over the turns in the same way. Ticks longer than a turn
// play in real time.
TEST_F(ReplayWatchTest, TicksTooDenseToPlayInOneTurnArePlayedOverManyTurnsAndLongOnesInRealTime)
{
    constexpr float kDenseTick = 1e-9f;
    // Recording costs about what playing costs: dense ticks recorded for a second take several turns to play
    // on any machine, fast or sanitized.
    constexpr std::chrono::seconds kDenseRecording{1};
    constexpr int kDenseTicksAtATime = 10000;
    constexpr int kTicksPerSecond = 200;
    Model ship;
    ASSERT_NO_FATAL_FAILURE(LoadShip(m_scene.Path(), ship));
    RoundRecorder recorder;
    ArenaRound round(ship, m_frame->GetParameters(), kShips, 1, GameRandom);
    round.RecordInto(&recorder, DigestScene(m_scene.Path(), m_frame->GetParameters()));
    round.Start();
    long long denseTicks = 0;
    const auto denseStart = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - denseStart < kDenseRecording) {
        for (int i = 0; i < kDenseTicksAtATime; ++i) {
            round.Step(kDenseTick);
        }
        denseTicks += kDenseTicksAtATime;
    }
    for (int i = 0; i < 30 * kTicksPerSecond; ++i) {  // longer than the test watches
        round.Step(1.0f / kTicksPerSecond);
    }
    ASSERT_TRUE(WriteReplayFile(ReplayPath(), recorder.Recording()));
    ASSERT_EQ(m_view->WatchReplay(ReplayPath(), m_frame->GetParameters()), "");

    m_view->Tick(0.25f);
    const double densePart = double(denseTicks) * kDenseTick;
    EXPECT_LT(m_view->GetReplayPlayer().Seconds(), densePart) << "one turn stopped inside the dense ticks";
    const EventLoopRun run = RunEventLoop(*m_view, 1500, [] {});
    EXPECT_GE(run.paints, 2) << "the window painted while the ticks were played";
    ASSERT_TRUE(WaitUntil([this, densePart] { return m_view->GetReplayPlayer().Seconds() > densePart; }));

    // Past them the replay keeps to the wall clock: a recorded tick of 5 ms, longer than a turn, is not played
    // once more at each turn.
    const double before = m_view->GetReplayPlayer().Seconds();
    const EventLoopRun realTime = RunEventLoop(*m_view, 1000, [] {});
    ASSERT_TRUE(m_view->IsWatching()) << "the replay of 30 s was played to its end";
    EXPECT_LT(m_view->GetReplayPlayer().Seconds() - before, realTime.wallSeconds + 0.3);

    SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, 'P');
    SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, WXK_HOME);
    EXPECT_LT(m_view->GetReplayPlayer().Seconds(), densePart) << "back at the start, the dense ticks before it";
    SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, '.');
    EXPECT_LT(m_view->GetReplayPlayer().Seconds(), densePart) << "the seek's first turn";
    ASSERT_TRUE(WaitUntil([this] { return m_view->GetReplayPlayer().Seconds() > 1.0; })) << "paused, the seek goes on";
    EXPECT_TRUE(m_view->IsWatching());
}

TEST_F(ReplayWatchTest, AFileOfAnotherVersionGetsOneBoxThatSaysSoAndNothingElseHappens)
{
    std::vector<uint8_t> bytes = EncodeReplay(ReplayRecording{});
    bytes[8] = 9;
    wxFile file(ReplayPath(), wxFile::write);
    file.Write(bytes.data(), bytes.size());
    file.Close();
    std::vector<CaughtBox> shown;
    wxTEST_DIALOG(
        {
            const MessageBoxCatcher boxes;
            Command(m_frame, ID_WATCH_REPLAY);
            shown = boxes.Boxes();
        },
        ChooseFile(ReplayPath()));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].message.find("version 9"), wxString::npos) << shown[0].message;
    EXPECT_EQ(shown[0].caption, "Watch Replay");
    EXPECT_FALSE(m_view->IsWatching());
}

}  // namespace
