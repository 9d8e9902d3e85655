// round_time.cpp -- a round's minutes counted from tick time, its end for the ships, and its score lines
#include "sim/round_time.h"

#include <algorithm>

bool RoundTime::Count(float dt, int timeLimit)
{
    secondAccum += dt;
    if (secondAccum > kSecondsPerMinute) {
        secondAccum -= kSecondsPerMinute;
        ++minuteCount;
        return minuteCount > timeLimit;
    }
    return false;
}

double RoundTime::Seconds() const
{
    return minuteCount * kSecondsPerMinute + secondAccum;
}

double RoundTime::SecondsLeft(int timeLimit) const
{
    // In double: the start-up game's limit is the largest int.
    return std::max(0.0, (static_cast<double>(timeLimit) + 1.0) * kSecondsPerMinute - Seconds());
}

void ReleaseControls(ObjectArray<Ship>& ships, unsigned shipCount)
{
    for (unsigned i = 0; i < shipCount; ++i) {
        for (int axis = 0; axis < kControlAxes; ++axis) {
            ships[i]->SetInput(axis, 0.0f);
        }
        ships[i]->SetTrigger(0);
    }
}

wxString ScoreText(const ObjectArray<Ship>& ships, unsigned shipCount)
{
    wxString text = "Time is over\n";
    text += wxString::Format("Your Score  %d ships destroyed\n", ships[0]->GetKills());
    for (unsigned i = 1; i < shipCount; ++i) {
        text += wxString::Format("AI Ship %d %d ships destroyed\n", static_cast<int>(i), ships[i]->GetKills());
    }
    return text;
}
