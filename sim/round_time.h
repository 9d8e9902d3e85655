// round_time.h -- a round's minutes counted from tick time, its end for the ships, and its score lines
#pragma once

#include "model/object_array.h"
#include "sim/ship.h"

#include <wx/string.h>

// The minutes of a round. Seconds are summed in double, so that the tens of thousands of short ticks of each
// second lose nothing to rounding.
struct RoundTime {
    static constexpr double kSecondsPerMinute = 60.0;

    int minuteCount = 0;
    double secondAccum = 0.0;

    // Adds one tick's time. At most one minute is counted per tick: after a long tick the following ticks
    // count the rest. True when the minute counted now passes the limit: the round is over.
    bool Count(float dt, int timeLimit);

    // Tick time counted: the minutes and the seconds towards the next. Differences of two readings are the
    // tick time in between.
    double Seconds() const;

    // Tick time until the round ends, never below 0. A round starts with the minute count at 1 and ends when
    // the minute after the limit is counted.
    double SecondsLeft(int timeLimit) const;
};

// The longest round a recorder of ours makes (the arena's; New Game offers up to 240 minutes).
constexpr int kLongestRoundMinutes = 1440;
// The longest tick a replay may hold: the game clock counts wall time, and a machine may sleep mid-round.
constexpr double kLongestTickSeconds = 7 * 24 * 3600.0;

// At the end of a round every taking-part ship lets go of its four controls and its trigger.
void ReleaseControls(ObjectArray<Ship>& ships, unsigned shipCount);

// "Time is over", then one line per taking-part ship: ship 0's "Your Score" line, then each AI ship's.
wxString ScoreText(const ObjectArray<Ship>& ships, unsigned shipCount);
