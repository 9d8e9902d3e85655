// game_clock.h -- a monotonic stopwatch of sub-microsecond resolution for the round and frame clocks
#pragma once

#include <chrono>

// Steady time, so that a change of the system clock never reaches the game. Read in seconds as a double:
// at thousands of ticks a second each lap is a few tens of microseconds, which whole milliseconds lose.
class GameClock {
public:
    GameClock() : m_start(Clock::now()) {}

    void Restart() { m_start = Clock::now(); }

    // Seconds since the last restart.
    double Seconds() const { return ToSeconds(Clock::now() - m_start); }

    // Seconds since the last restart, and restarts at the same instant: consecutive laps leave no gap, so
    // everything between two laps counts in one of them.
    double Lap()
    {
        const Clock::time_point now = Clock::now();
        const double seconds = ToSeconds(now - m_start);
        m_start = now;
        return seconds;
    }

private:
    using Clock = std::chrono::steady_clock;

    static double ToSeconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

    Clock::time_point m_start;
};
