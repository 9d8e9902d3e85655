// soak_test.cpp -- a full 64-ship round of ten minutes on the bundled scene, flown by the computer, ticked with
// chosen time and drawn frame by frame: it ends with a score box whose kills add up to the deaths seen. It runs
// in the sanitizer build (tools/run_sanitized_tests.sh), where memory errors and leaks of a long game show.
#include "app/tu_t_form.h"
#include "dialogs/new_game_settings.h"
#include "tests/gui/game_session.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderSanitizers = true;
#else
constexpr bool kUnderSanitizers = false;
#endif

constexpr int kShips = 64;
constexpr int kMinutes = 10;
// Ten frames a second, as on a slow machine: the round stays affordable under the sanitizers.
// Thirty frames a second. (At ten or fifteen, the ships of the bundled scene hardly ever kill each other.)
constexpr float kTickSeconds = 1.0f / 30.0f;
// Ten minutes of ticks and some to spare; the round must have ended by then.
constexpr int kMaxTicks = static_cast<int>(kMinutes * 60 / kTickSeconds) + 300;

// The end-of-round box: its text, and the deaths counted up to the tick that showed it.
class ScoreBoxCatcher : public wxModalDialogHook {
public:
    explicit ScoreBoxCatcher(const int& deaths) : m_deaths(deaths) { Register(); }
    ~ScoreBoxCatcher() override { Unregister(); }
    ScoreBoxCatcher(const ScoreBoxCatcher&) = delete;
    ScoreBoxCatcher& operator=(const ScoreBoxCatcher&) = delete;

    int Shown() const { return m_shown; }
    const wxString& Text() const { return m_text; }
    int DeathsWhenShown() const { return m_deathsWhenShown; }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (box == nullptr || box->GetCaption() != "Information") {
            return wxID_NONE;
        }
        ++m_shown;
        m_text = box->GetMessage();
        m_deathsWhenShown = m_deaths;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    const int& m_deaths;
    int m_shown = 0;
    wxString m_text;
    int m_deathsWhenShown = 0;
};

struct Scores {
    int lines = 0;
    int kills = 0;
};

// "Your Score  N ships destroyed" and "AI Ship i N ships destroyed", one line per ship.
Scores ReadScores(const wxString& text)
{
    Scores scores;
    for (const wxString& line : wxSplit(text, '\n')) {
        int ship = 0;
        int kills = 0;
        if (std::sscanf(line.utf8_str(), "Your Score %d ships destroyed", &kills) == 1 ||
            std::sscanf(line.utf8_str(), "AI Ship %d %d ships destroyed", &ship, &kills) == 2) {
            ++scores.lines;
            scores.kills += kills;
        }
    }
    return scores;
}

bool IsFinite(const Ship& ship)
{
    for (float v : ship.GetMatrix().m) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

TEST(SoakTest, TenMinuteRoundOfSixtyFourShipsEndsWithKillsThatAddUpToTheDeaths)
{
    if (!kUnderSanitizers) {
        GTEST_SKIP() << "runs in the sanitizer build";
    }
    TestScene scene;
    CopyBundledScene(scene);
    std::filesystem::copy_file(std::filesystem::path(VEXA_SCENE_DIR) / "param.txt",
                               std::filesystem::path(scene.ParamPath().utf8_string()),
                               std::filesystem::copy_options::overwrite_existing);
    TuTForm* frame = OpenGameWindow();
    TuTFormArea& view = *frame->GetView();
    // The same round whatever ran before it in this process.
    std::srand(1);
    NewGameSettings settings;
    settings.playerKind = 1;
    settings.shipCount = kShips;
    settings.timeMinutes = kMinutes;
    view.StartNewGame(settings, frame->GetParameters());

    // No events are handled in the loop: only these ticks move the game, each followed by its frame.
    int deaths = 0;
    ScoreBoxCatcher scoreBox(deaths);
    std::vector<int> wasAlive(kShips);
    for (int i = 0; i < kShips; ++i) {
        wasAlive[i] = view.GetShip(i).IsAlive();
    }
    int ticks = 0;
    while (ticks < kMaxTicks && view.Tick(kTickSeconds)) {
        ++ticks;
        for (int i = 0; i < kShips; ++i) {
            const int alive = view.GetShip(i).IsAlive();
            deaths += wasAlive[i] && !alive;
            wasAlive[i] = alive;
        }
        ASSERT_TRUE(view.DrawFrame(kTickSeconds));
        view.SwapBuffers();
    }

    EXPECT_EQ(frame->IsRunning(), 0) << "the round did not end after " << ticks << " ticks";
    ASSERT_EQ(scoreBox.Shown(), 1);
    const Scores scores = ReadScores(scoreBox.Text());
    EXPECT_EQ(scores.lines, kShips) << scoreBox.Text();
    EXPECT_GT(scoreBox.DeathsWhenShown(), 0) << "no ship died in ten minutes";
    EXPECT_EQ(scores.kills, scoreBox.DeathsWhenShown()) << scoreBox.Text();
    for (int i = 0; i < kShips; ++i) {
        EXPECT_TRUE(IsFinite(view.GetShip(i))) << "ship " << i;
    }
    CloseMainWindow(frame);
}

}  // namespace
