// soak_test.cpp -- a full 64-ship round of ten minutes on the bundled scene, flown by the computer, ticked with
// chosen time and drawn at ten frames a second: it ends with a score box whose kills add up to the deaths seen.
// Only the sanitizer build has it (tools/run_sanitized_tests.sh), where memory errors and leaks of a long game show.
#include "app/tu_t_form.h"
#include "sim/game_random.h"
#include "tests/gui/game_session.h"
#include "tools/harness/message_box_catcher.h"
#include "tools/harness/round_start.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kShips = 64;
constexpr int kMinutes = 10;
// Thirty ticks a second, and a frame after every third: ten frames a second, as on a slow machine. Drawing
// costs the most under the sanitizers; the frame's clocks get the whole time since the last frame.
constexpr float kTickSeconds = 1.0f / 30.0f;
constexpr int kTicksPerFrame = 3;
// Ten minutes of ticks and some to spare; the round must have ended by then.
constexpr int kMaxTicks = static_cast<int>(kMinutes * 60 / kTickSeconds) + 300;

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
    TestScene scene;
    CopyBundledSceneWithItsTuning(scene);
    TuTForm* frame = OpenGameWindow();
    TuTFormArea& view = *frame->GetView();
    // The same round whatever ran before it in this process.
    GameRandomSequence() = GameRandomState::Seeded(1);
    StartRound(view, kShips, kMinutes, kComputerFliesShip0, frame->GetParameters());

    // No events are handled in the loop: only these ticks and frames move the game.
    int deaths = 0;
    MessageBoxCatcher scoreBox;
    std::vector<int> wasAlive(kShips);
    for (int i = 0; i < kShips; ++i) {
        wasAlive[i] = view.GetShip(i).IsAlive();
    }
    int ticks = 0;
    while (ticks < kMaxTicks && view.Tick(kTickSeconds)) {
        ++ticks;
        // The tick that shows the box moves its ships after it: their deaths are not in the box.
        for (int i = 0; i < kShips && scoreBox.Count() == 0; ++i) {
            const int alive = view.GetShip(i).IsAlive();
            deaths += wasAlive[i] && !alive;
            wasAlive[i] = alive;
        }
        if (ticks % kTicksPerFrame == 0) {
            ASSERT_TRUE(view.DrawFrame(kTickSeconds * kTicksPerFrame));
            view.SwapBuffers();
        }
    }

    EXPECT_EQ(frame->IsRunning(), 0) << "the round did not end after " << ticks << " ticks";
    ASSERT_EQ(scoreBox.Count(), 1);
    const wxString& text = scoreBox.Boxes().front().message;
    EXPECT_EQ(scoreBox.Boxes().front().caption, "Information");
    const Scores scores = ReadScores(text);
    EXPECT_EQ(scores.lines.size(), static_cast<size_t>(kShips)) << text;
    EXPECT_GT(deaths, 0) << "no ship died in ten minutes";
    EXPECT_EQ(scores.TotalKills(), deaths) << text;
    for (int i = 0; i < kShips; ++i) {
        EXPECT_TRUE(IsFinite(view.GetShip(i))) << "ship " << i;
    }
    CloseMainWindow(frame);
}

}  // namespace
