// frame_pacer.h -- an addition to the game: frames a second capped, the idle loop waking for each frame on time
#pragma once

#include <chrono>

// The player's choices of frames a second: off (the game's own loop, one tick per idle turn), the display's
// refresh rate, or a number.
inline constexpr int kFrameCapOff = 0;
inline constexpr int kFrameCapDisplayRate = -1;
inline constexpr int kFrameCapChoices[] = {kFrameCapOff, kFrameCapDisplayRate, 30, 60, 120, 144};
// The display's rate where it cannot be read.
inline constexpr double kFallbackDisplayRate = 60.0;

// When the next frame is due. Each is due one period after the one before it was due, so that a wake-up a little
// late does not slow the rate down; after a stall of more than a period it counts from the frame that ends it.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Off when framesPerSecond is not above 0. The next frame is due at once.
    void SetRate(double framesPerSecond)
    {
        m_period = framesPerSecond > 0.0 ? std::chrono::duration<double>(1.0 / framesPerSecond)
                                         : std::chrono::duration<double>::zero();
        m_due = Clock::time_point{};
    }
    bool IsOn() const { return m_period.count() > 0.0; }
    double PeriodSeconds() const { return m_period.count(); }

    // Time left until the next frame is due; zero or less when it may start.
    std::chrono::duration<double> Remaining(Clock::time_point now) const { return m_due - now; }

    // A frame starts at `now`.
    void Start(Clock::time_point now)
    {
        const auto period = std::chrono::duration_cast<Clock::duration>(m_period);
        m_due = now - m_due > period ? now + period : m_due + period;
    }

private:
    std::chrono::duration<double> m_period{0.0};
    Clock::time_point m_due{};
};
