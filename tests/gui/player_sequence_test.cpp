// player_sequence_test.cpp -- a seeded random sequence of what a player does, in the real event loop, and the
// promises that must hold after every step of it
//
// The suite runs a short sequence. A long one, or another seed, on demand:
//   VEXA_SEQUENCE_STEPS=200 VEXA_SEQUENCE_SEED=7 ctest --test-dir build -R PlayerSequence
#include "app/tu_t_form.h"
#include "model/picture.h"
#include "model/scene_files.h"
#include "sim/replay_file.h"
#include "tests/gui/arena_check.h"
#include "tests/gui/game_session.h"
#include "tests/gui/game_window_test.h"
#include "tests/gui/hud_clear.h"
#include "tests/gui/keyboard.h"
#include "tests/waiting.h"
#include "tools/harness/message_box_catcher.h"
#include "tools/harness/round_start.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using namespace std::chrono_literals;

int FromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

// The window answers: an event posted now is handled within a second (scaled with the suite's wait cap, which a
// slow, instrumented build raises).
bool AnswersWithinASecond()
{
    bool answered = false;
    wxTheApp->CallAfter([&answered] { answered = true; });
    const auto start = std::chrono::steady_clock::now();
    if (!WaitUntil([&answered] { return answered; })) {
        return false;
    }
    const double scale = std::max(1.0, std::chrono::duration<double>(WaitCap()).count() / 30.0);
    return std::chrono::steady_clock::now() - start < std::chrono::duration<double>(scale);
}

class PlayerSequence : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        PixelBudget budget;
        m_cockpitAlpha = ReadPicture(CompanionPath(m_scene.Path() + "/" + kCockpitPictureName), kMaxPictureSide, budget);
        ASSERT_EQ(m_cockpitAlpha.status, PictureStatus::Read);
    }

    // No HUD line lies over the cockpit's panels, its sight, the radars or another line, as the view is now.
    void ExpectHudClear()
    {
        m_view->Refresh(false);
        m_view->Update();
        const wxSize size = m_view->GetClientSize() * m_view->GetContentScaleFactor();
        const CockpitOver cockpit(m_cockpitAlpha.image, size.x, size.y);
        ExpectBoxesClear(m_view->GetHud(), cockpit, cockpit.Sight(), size.x, size.y);
    }
    // One random step of play; `what` names it for a failure's message.
    void Step(std::mt19937& random, std::string& what);
    void NewGame(std::mt19937& random, std::string& what);
    void PlayToTheEnd(std::string& what);
    void Save(std::string& what);
    void CheckSavedReplay();

    int Draw(std::mt19937& random, int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    // Every box the sequence brings, answered: the score boxes among them.
    MessageBoxCatcher m_boxes;
    PictureFile m_cockpitAlpha;
    int m_saves = 0;
    wxString m_saved;           // the last replay saved, and what its round's end showed, if it had one
    wxString m_savedScores;
    bool m_savedChecked = true;
    wxString m_lastEndScores;   // the score box of the last round the recorder ended
};

void PlayerSequence::NewGame(std::mt19937& random, std::string& what)
{
    const int sizes[] = {1, 2, 3, 5, 8, 13, 64};
    const int ships = sizes[Draw(random, std::size(sizes))];
    const int minutes = 1 + Draw(random, 3);
    const int kind = Draw(random, 2) == 0 ? kHumanFliesShip0 : kComputerFliesShip0;
    what = "New Game of " + std::to_string(ships) + " ships, " + std::to_string(minutes) + " minutes";
    StartRound(*m_view, ships, minutes, kind, m_frame->GetParameters());
    m_lastEndScores.clear();
    RunLoopFor(std::chrono::milliseconds(200 + Draw(random, 800)));
}

void PlayerSequence::PlayToTheEnd(std::string& what)
{
    const int boxesBefore = m_boxes.Count();
    if (m_view->IsWatching()) {
        what = "the watched replay played to its end at 8x";
        const wxString scores = m_savedScores;
        int missed = 0;
        TypeOnKeyboard('5');
        ASSERT_TRUE(WaitUntil([this, &missed] {
            missed = m_view->IsWatching() ? m_view->GetReplayPlayer().CheckpointsMissed() : missed;
            return !m_view->IsWatching();
        }));
        EXPECT_EQ(missed, 0) << "the game plays its own replay to the bit";
        if (!scores.empty()) {
            ASSERT_EQ(m_boxes.Count(), boxesBefore + 1);
            EXPECT_EQ(m_boxes.Boxes().back().message, scores) << "the watched round's box is the played one's";
        }
        return;
    }
    if (m_frame->IsRunning() == 0 || m_view->IsPaused()) {
        return;
    }
    what = "the round played to its end";
    // The rest of the round at once, as a long stall does.
    while (m_frame->IsRunning() != 0) {
        m_view->Tick(60.0f);
    }
    ASSERT_EQ(m_boxes.Count(), boxesBefore + 1);
    m_lastEndScores = m_boxes.Boxes().back().message;
}

void PlayerSequence::Save(std::string& what)
{
    if (!m_view->HasRecordedRound()) {
        return;
    }
    const bool watching = m_view->IsWatching();
    what = watching ? "Save Replay while watching" : "Save Replay";
    const wxString path = m_scene.Path() + wxString::Format("/round%d.vexa-replay", ++m_saves);
    ASSERT_TRUE(m_view->SaveReplay(path));
    // While watching, the watched replay is saved; else the round played last, as far as it got.
    m_savedScores = watching ? m_savedScores : m_lastEndScores;
    m_saved = path;
    m_savedChecked = false;
}

// The last replay saved is read by the game and played by the arena, with no display, to the bit.
void PlayerSequence::CheckSavedReplay()
{
    if (m_savedChecked) {
        return;
    }
    m_savedChecked = true;
    ReplayRecording read;
    const ReplayReadResult result = ReadReplayFile(m_saved, DigestScene(m_scene.Path(), m_frame->GetParameters()), read);
    ASSERT_EQ(result.problem, ReplayFileProblem::None) << DescribeReplayProblem(result);
    EXPECT_EQ(wxString::FromUTF8(read.scores), m_savedScores);
    const ArenaVerdict arena = CheckWithArena(m_scene.Path(), m_saved);
    EXPECT_EQ(arena.matched, arena.checkpoints) << arena.output;
    EXPECT_EQ(arena.exitStatus, read.checkpoints > 0 ? 0 : 1) << arena.output;
}

void PlayerSequence::Step(std::mt19937& random, std::string& what)
{
    wxUIActionSimulator input;
    const int keys[] = {WXK_UP, WXK_DOWN, WXK_LEFT, WXK_RIGHT, 'W', 'S'};
    switch (Draw(random, 12)) {
    case 0:
        NewGame(random, what);
        break;
    case 1: {
        const int key = keys[Draw(random, std::size(keys))];
        what = "flying with key " + std::to_string(key) + " and firing";
        HoldOnKeyboard(key);
        input.MouseDown();
        RunLoopFor(std::chrono::milliseconds(200 + Draw(random, 600)));
        input.MouseUp();
        LetGoOnKeyboard(key);
        break;
    }
    case 2:
        what = "pause or resume";
        TypeOnKeyboard('P');
        break;
    case 3:
        what = "mute or unmute";
        TypeOnKeyboard('M');
        break;
    case 4:
        Save(what);
        break;
    case 5:
        if (!m_saved.empty()) {
            what = "Watch Replay";
            ASSERT_EQ(m_view->WatchReplay(m_saved, m_frame->GetParameters()), "");
        }
        break;
    case 6: {
        const int seekKeys[] = {',', '.', WXK_HOME};
        what = "a seek key";
        TypeOnKeyboard(seekKeys[Draw(random, std::size(seekKeys))]);
        break;
    }
    case 7:
        what = "a speed key";
        TypeOnKeyboard('1' + Draw(random, 5));
        break;
    case 8:
        what = "a camera key";
        TypeOnKeyboard(Draw(random, 2) == 0 ? 'C' : 'X');
        break;
    case 9: {
        SteeringFeel feel;
        feel.sensitivity = 0.25f + 0.25f * static_cast<float>(Draw(random, 12));
        feel.invertPitch = Draw(random, 2) == 0;
        what = "the steering settings changed";
        m_view->SetSteeringFeel(feel);
        break;
    }
    case 10:
        PlayToTheEnd(what);
        break;
    default:
        what = "playing on";
        RunLoopFor(std::chrono::milliseconds(300 + Draw(random, 1200)));
        break;
    }
}

TEST_F(PlayerSequence, EveryRoundSavedReplaysToTheBitAndTheWindowAnswersAfterEveryStep)
{
    const int seed = FromEnvironment("VEXA_SEQUENCE_SEED", 1);
    const int steps = FromEnvironment("VEXA_SEQUENCE_STEPS", 16);
    std::mt19937 random(static_cast<unsigned>(seed));
    // A round first, so that the early steps have something to act on.
    std::string what;
    NewGame(random, what);
    for (int step = 0; step < steps && !HasFatalFailure(); ++step) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
        what = "nothing";
        Step(random, what);
        SCOPED_TRACE(what);
        EXPECT_TRUE(AnswersWithinASecond());
        ExpectHudClear();
        CheckSavedReplay();
    }
    // The sequence ends with a save and its check, so that every run holds at least one replay to the bit.
    if (m_view->IsPaused()) {
        TypeOnKeyboard('P');
    }
    Save(what);
    CheckSavedReplay();
}

}  // namespace
