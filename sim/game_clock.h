// game_clock.h -- a monotonic stopwatch of microsecond resolution for the round and frame clocks
#pragma once

#include <chrono>
#include <cstdint>

constexpr double kMicrosecondsPerSecond = 1e6;

inline double MicrosecondsToSeconds(int64_t microseconds) { return microseconds / kMicrosecondsPerSecond; }

// Steady time, so that a change of the system clock never reaches the game. Read in seconds as a double:
// at thousands of ticks a second each lap is a few tens of microseconds, which whole milliseconds lose.
class GameClock {
public:
    GameClock() : m_start(Clock::now()) {}

    void Restart() { m_start = Clock::now(); }

    // Seconds since the last restart.
    double Seconds() const { return ToSeconds(Clock::now() - m_start); }

    // The whole microseconds since the last restart, in seconds; the clock restarts where they end, so
    // consecutive laps leave no gap and the part of a microsecond left over counts in the next lap. Whole
    // microseconds because a replay keeps every lap: finer digits are timing noise that no coding can shrink.
    double Lap()
    {
        const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - m_start);
        m_start += whole;
        return MicrosecondsToSeconds(whole.count());
    }

private:
    using Clock = std::chrono::steady_clock;

    static double ToSeconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

    Clock::time_point m_start;
};
