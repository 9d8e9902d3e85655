// replay_commands_test.cpp -- Save Replay and Watch Replay as the player meets them: what is saved, the name it
// gets, the one box that tells what went wrong and with which file, and what the HUD says of a replay's length and
// end
#include "app/tu_t_form.h"
#include "sim/replay_file.h"
#include "sim/scene_digest.h"
#include "tests/gui/game_session.h"
#include "tests/gui/game_window_test.h"
#include "tests/gui/keyboard.h"
#include "tools/harness/message_box_catcher.h"
#include "tools/harness/round_start.h"
#include "tools/harness/temp_dir.h"
#include "view/hud.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/statusbr.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string FileBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReplayCommandsTest : public GameWindowTest {
protected:
    wxString PathOf(const std::string& name) const { return wxString::FromUTF8(m_files.File(name)); }
    wxString HudTopLine() { return MakeHudTexts(ReadHudFacts(*m_view)).time; }
    wxString StatusLine() const { return m_frame->GetStatusBar()->GetStatusText(); }

    // A round of `ships` played by tick to its end; its score box is answered.
    void PlayToTheEnd(int ships, int minutes)
    {
        StartRound(*m_view, ships, minutes, kHumanFliesShip0, m_frame->GetParameters());
        const MessageBoxCatcher boxes;
        for (int i = 0; i < minutes * 700 && m_frame->IsRunning() != 0; ++i) {
            m_view->Tick(0.1f);
        }
        ASSERT_EQ(boxes.Count(), 1) << "the score box";
    }
    // A round played for `seconds`, and left running.
    void PlayFor(int ships, double seconds)
    {
        StartRound(*m_view, ships, kFirstOfferedMinutes, kHumanFliesShip0, m_frame->GetParameters());
        while (m_view->GetRoundSeconds() - 60.0 < seconds) {
            m_view->Tick(0.1f);
        }
    }
    // The boxes a command shows, the toolkit's logged messages among them.
    std::vector<CaughtBox> BoxesOfCommand(int id, const wxString& path)
    {
        std::vector<CaughtBox> shown;
        wxTEST_DIALOG(shown = BoxesShownBy([this, id] {
                          Command(m_frame, id);
                          wxLog::FlushActive();
                      }),
                      ChooseFile(path));
        return shown;
    }

    TempDir m_files;
};

TEST_F(ReplayCommandsTest, AOneMinuteRoundShowsAMinuteFromItsStartToItsEnd)
{
    PlayToTheEnd(2, 1);
    ASSERT_TRUE(m_view->SaveReplay(PathOf("minute.vexa-replay")));
    ASSERT_EQ(m_view->WatchReplay(PathOf("minute.vexa-replay"), m_frame->GetParameters()), "");
    EXPECT_TRUE(HudTopLine().StartsWith("Replay 0:00 / 1:00")) << HudTopLine();
    wxString atTheEnd;
    const MessageBoxCatcher boxes([&](const CaughtBox&) { atTheEnd = HudTopLine(); });
    for (int i = 0; i < 1000 && m_view->IsWatching(); ++i) {
        m_view->Tick(0.25f);
    }
    ASSERT_EQ(boxes.Count(), 1) << "the score box";
    EXPECT_TRUE(atTheEnd.StartsWith("Replay 1:00 / 1:00")) << atTheEnd;
}

TEST_F(ReplayCommandsTest, SaveReplayWhileWatchingSavesTheWatchedRoundUntilNewGame)
{
    PlayToTheEnd(2, 1);
    const wxString roundA = PathOf("a.vexa-replay");
    ASSERT_TRUE(m_view->SaveReplay(roundA));
    PlayFor(3, 2.0);
    ASSERT_EQ(m_view->WatchReplay(roundA, m_frame->GetParameters()), "");
    const wxString whileWatching = PathOf("watched.vexa-replay");
    wxTEST_DIALOG(Command(m_frame, ID_SAVE_REPLAY), ChooseFile(whileWatching));
    EXPECT_EQ(FileBytes(whileWatching), FileBytes(roundA)) << "round A's checkpoints and scores, not round B's";

    // The round on screen after the replay's end is still the one watched.
    const MessageBoxCatcher boxes;
    m_view->StopWatching();
    ASSERT_TRUE(m_view->SaveReplay(PathOf("after.vexa-replay")));
    EXPECT_EQ(FileBytes(PathOf("after.vexa-replay")), FileBytes(roundA));
    PlayFor(3, 1.0);
    ASSERT_TRUE(m_view->SaveReplay(PathOf("new.vexa-replay")));
    EXPECT_NE(FileBytes(PathOf("new.vexa-replay")), FileBytes(roundA)) << "New Game's round";
}

// The end of a replay saved mid-round comes in the real event loop, with no score box: the HUD and the status line
// say the recording stopped before its round did, until New Game.
TEST_F(ReplayCommandsTest, AReplaySavedMidRoundSaysSoAtItsEnd)
{
    PlayFor(2, 2.5);
    const wxString cut = PathOf("cut.vexa-replay");
    ASSERT_TRUE(m_view->SaveReplay(cut));
    const MessageBoxCatcher boxes;
    ASSERT_EQ(m_view->WatchReplay(cut, m_frame->GetParameters()), "");
    EXPECT_TRUE(HudTopLine().StartsWith("Replay 0:00 / 0:02")) << HudTopLine();
    TypeOnKeyboard('5');
    ASSERT_TRUE(WaitUntil([this] { return !m_view->IsWatching(); }));
    EXPECT_EQ(boxes.Count(), 0) << "no score box: the round did not end";
    EXPECT_EQ(HudTopLine(), "Replay over at 0:02: saved mid-round, no scores");
    EXPECT_TRUE(StatusLine().Contains("before its round does")) << StatusLine();
    StartRound(*m_view, 2, 1, kHumanFliesShip0, m_frame->GetParameters());
    EXPECT_EQ(HudTopLine(), "1:00");
    EXPECT_EQ(StatusLine(), "");
}

TEST_F(ReplayCommandsTest, TheSaveDialogAddsTheExtensionToANameTypedWithoutIt)
{
    PlayFor(2, 1.0);
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {{"mine", "mine.vexa-replay"}, {"twice.vexa-replay", "twice.vexa-replay"}, {"a.b", "a.b.vexa-replay"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(BoxesOfCommand(ID_SAVE_REPLAY, PathOf(c.typed)).empty()) << c.typed;
        EXPECT_TRUE(wxFileName::FileExists(PathOf(c.saved))) << c.typed;
        EXPECT_EQ(wxFileName::FileExists(PathOf(c.typed)), std::strcmp(c.typed, c.saved) == 0) << c.typed;
    }
}

// Files the toolkit itself complains about (a file of the kernel's, a folder no file can be made in) get the game's
// one box, which names the file and says what is wrong.
TEST_F(ReplayCommandsTest, EachFailedReplayCommandShowsOneBoxNamingTheFileAndTheProblem)
{
    PlayFor(2, 1.0);
    const wxString cut = PathOf("cut.vexa-replay");
    std::ofstream(cut.utf8_string(), std::ios::binary) << "VEXAREPL";
    // Why no file can be made there.
    errno = 0;
    EXPECT_EQ(std::fopen("/proc/round.vexa-replay", "w"), nullptr);
    const wxString unwritable = std::strerror(errno);
    const struct {
        int command;
        wxString path;
        wxString problem;
    } cases[] = {
        {ID_WATCH_REPLAY, "/proc/self/status", ""},
        {ID_WATCH_REPLAY, cut, ""},
        {ID_SAVE_REPLAY, "/proc/round.vexa-replay", "could not be written: " + unwritable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.utf8_string());
        const std::vector<CaughtBox> shown = BoxesOfCommand(c.command, c.path);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].message.StartsWith(c.path + "\n")) << shown[0].message;
        EXPECT_TRUE(shown[0].message.Contains(c.problem)) << shown[0].message;
        EXPECT_GT(shown[0].message.length(), c.path.length() + c.problem.length() + 4) << "says what is wrong";
    }
    EXPECT_FALSE(m_view->IsWatching());
}

}  // namespace
