// replay_watch_test.cpp -- a round played with real input in the real event loop, saved, watched again at 8x
#include "app/tu_t_form.h"
#include "sim/game_random.h"
#include "sim/replay_file.h"
#include "sim/round_recorder.h"
#include "sim/scene_digest.h"
#include "tests/gui/game_session.h"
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

class ReplayWatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        CopyBundledSceneWithItsTuning(m_scene);
        m_frame = OpenGameWindow();
        m_view = m_frame->GetView();
        m_frame->Raise();
        ASSERT_TRUE(WaitUntil([this] { return wxWindow::FindFocus() == m_view; }));
    }
    void TearDown() override { CloseMainWindow(m_frame); }

    wxString ReplayPath() const { return m_scene.Path() + "/round.vexa-replay"; }

    TestScene m_scene;
    TuTForm* m_frame = nullptr;
    TuTFormArea* m_view = nullptr;
};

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

TEST_F(ReplayWatchTest, WhileWatchingThePlayersKeysFlyNothingAndTheReplayKeysActUntilNewGameEndsIt)
{
    StartRound(*m_view, kShips, kFirstOfferedMinutes, kHumanFliesShip0, m_frame->GetParameters());
    RunLoopFor(std::chrono::milliseconds(3000));
    ASSERT_TRUE(m_view->SaveReplay(ReplayPath()));
    ASSERT_EQ(m_view->WatchReplay(ReplayPath()), "");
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
    SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, '.');
    EXPECT_GE(m_view->GetReplayPlayer().Seconds(), 1.0) << "10 s on, or to the end of what was recorded";
    SendKeyToHandler(*m_view, wxEVT_KEY_DOWN, ',');
    EXPECT_LT(m_view->GetReplayPlayer().Seconds(), 0.1) << "10 s back";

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
    unsigned int textures[kTextureTableSize] = {};
    int textureCount = 0;
    NoPicturesHost noPictures;
    Model ship;
    ASSERT_TRUE(ship.Load(m_scene.Path() + "/ship1.kzm", textures, textureCount, noPictures));
    RoundRecorder recorder;
    ArenaRound round(ship, m_frame->GetParameters(), kShips, 1, GameRandom);
    round.RecordInto(&recorder, SceneDigest(m_scene.Path()));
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
    ASSERT_EQ(m_view->WatchReplay(ReplayPath()), "");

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
