// game_clock_test.cpp -- the round and frame clocks' laps: whole microseconds, and no time lost between them
#include "sim/game_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

TEST(GameClock, LapsAreWholeMicrosecondsAndLoseNoTime)
{
    using Steady = std::chrono::steady_clock;
    const auto seconds = [](Steady::duration d) { return std::chrono::duration<double>(d).count(); };
    const Steady::time_point before = Steady::now();
    GameClock clock;
    const Steady::time_point after = Steady::now();
    double laps = 0.0;
    int lapsTaken = 0;
    while (Steady::now() - after < std::chrono::milliseconds(20)) {
        const double lap = clock.Lap();
        const long long microseconds = std::llround(lap * kMicrosecondsPerSecond);
        ASSERT_EQ(lap, MicrosecondsToSeconds(microseconds)) << "lap " << lapsTaken;
        laps += lap;
        ++lapsTaken;
    }
    // What the laps leave over (under a microsecond each) is carried to the next: with the time not yet
    // lapped, they add up to all the time since the clock was made.
    const Steady::time_point lastBefore = Steady::now();
    const double notYetLapped = clock.Seconds();
    const Steady::time_point lastAfter = Steady::now();
    constexpr double kRounding = 1e-9;
    EXPECT_LE(laps + notYetLapped, seconds(lastAfter - before) + kRounding) << lapsTaken << " laps";
    EXPECT_GE(laps + notYetLapped, seconds(lastBefore - after) - kRounding) << lapsTaken << " laps";
}

}  // namespace
