// hud_texts.cpp -- what the HUD says, worded from plain facts about the camera ship and the round
#include "view/hud_texts.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns one set of HudFacts into the strings of a HudTexts, keeping nothing between calls.
// MakeHudTexts fills the places one by one; a place whose condition does not hold keeps its empty
// string. The time place is shared: a watched replay takes it before the round's phase is looked
// at. Replay times round down and the time left rounds up, so the two formatters are not
// interchangeable.
constexpr float kHalfThrottle = 0.5f;
// Room for inexact floats: 0.995 still reads as full and 0.505 as half.
constexpr float kThrottleTolerance = 0.01f;

// Values above 1 also read as full; 0.25 matches neither word and becomes "25%".
wxString SpeedWord(float thrustFraction)
{
    if (thrustFraction >= 1.0f - kThrottleTolerance) {
        return "full";
    }
    if (std::fabs(thrustFraction - kHalfThrottle) < kThrottleTolerance) {
        return "half";
    }
    // Only a computer pilot flies at other settings.
    return wxString::Format("%d%%", static_cast<int>(std::lround(100.0f * thrustFraction)));
}

// Anything below 1 is shown as ½, whatever its value, and other speeds lose their fraction, so a
// new speed such as 0.25 or 1.5 would need its own wording here.
wxString SpeedFactor(float speed)
{
    // ½× and the whole factors: 1×, 2×, 4×, 8×.
    const wxString times = wxString::FromUTF8("\u00d7");
    return (speed < 1.0f ? wxString::FromUTF8("\u00bd") : wxString::Format("%d", static_cast<int>(speed))) + times;
}

// At 65.9 s of 300 s and double speed this reads "Replay 1:05 / 5:00  2×".
wxString ReplayText(const HudFacts& facts)
{
    wxString text = "Replay " + FormatClock(facts.replaySeconds) + " / " + FormatClock(facts.replayLength) + "  " +
                    SpeedFactor(facts.replaySpeed);
    // A drift still going on hides the distance of the last correction; that distance is shown, to
    // two significant digits, once the replay is back on course.
    if (facts.replayDrifting) {
        text += "  drifted";
    } else if (facts.replayDrift > 0.0f) {
        text += wxString::Format("  drifted %.2g, back on", facts.replayDrift);
    }
    return text;
}

wxString TimeText(const HudFacts& facts)
{
    if (facts.watching) {
        return ReplayText(facts);
    }
    switch (facts.phase) {
    case RoundPhase::NotStarted:
        return "File > New Game (Alt+F, N) starts a round";
    case RoundPhase::Over:
        // The explicit wxString gives both arms one type, as wxString and a plain literal can each
        // convert to the other.
        return facts.replayCutShort ? "Replay over at " + FormatClock(facts.replaySeconds) + ": saved mid-round, no scores"
                                    : wxString("Round over");
    case RoundPhase::Running:
        break;
    }
    return FormatTimeLeft(facts.secondsLeft);
}

// Whose cockpit the camera rides, when it is not the player's.
wxString CockpitText(const HudFacts& facts)
{
    // Tested first, so a ship outside the round is named as such even when humanFlies is set.
    if (!facts.takingPart) {
        return wxString::Format("Ship %d - not in this round", facts.cameraShip);
    }
    if (facts.humanFlies) {
        return "";
    }
    // Both formats must take the same single %d, since they share the argument.
    return wxString::Format(facts.pilotsFly ? "Ship %d - computer pilot" : "Ship %d - no pilot", facts.cameraShip);
}

// Names come from the bindings in force, so rebinding changes the hint. Of the five speeds just
// the first and last are named: "1-5 speed" with the default keys. An action without a key leaves
// a blank in its place.
wxString ReplayHint(const KeyBindings& keys)
{
    const auto key = [&keys](GameAction action) { return keys.KeyName(action); };
    return key(GameAction::ReplaySpeed1) + "-" + key(GameAction::ReplaySpeed5) + " speed  " +
           key(GameAction::ReplayBack) + " " + key(GameAction::ReplayForward) + " 10 s back, on  " +
           key(GameAction::ReplayStart) + " start  " + key(GameAction::Pause) + " pause  " +
           key(GameAction::NextCamera) + " " + key(GameAction::OwnCamera) + " cockpit";
}

}  // namespace

HudTexts MakeHudTexts(const HudFacts& facts)
{
    HudTexts texts;
    texts.time = TimeText(facts);
    texts.cockpit = CockpitText(facts);
    // A ship left out of the round keeps the score of an earlier one, which is no score of this round.
    if (facts.takingPart) {
        texts.score = wxString::Format("Kills %d  Deaths %d", facts.kills, facts.deaths);
        texts.place = Ordinal(facts.place) + wxString::Format(" of %d", facts.shipCount);
    }
    texts.hull = facts.alive ? "Hull" : "Destroyed";
    // Set whether or not the ship takes part or is alive, for example "Gun 1  Speed full".
    texts.guns = wxString::Format("Gun %d  Speed ", facts.gunMode) + SpeedWord(facts.thrustFraction);
    if (facts.paused) {
        texts.paused = "Paused - " + facts.keys.KeyName(GameAction::Pause) + " to resume";
    }
    if (facts.muted) {
        texts.muted = "Muted";
    }
    if (facts.watching) {
        texts.hint = ReplayHint(facts.keys);
    }
    return texts;
}

wxString FormatTimeLeft(double seconds)
{
    // ceil has already made the value whole, so lround merely converts it. 59.2 s becomes 60 and
    // shows as 1:00; negative time shows as 0:00.
    const long whole = std::lround(std::ceil(std::max(seconds, 0.0)));
    return wxString::Format("%ld:%02ld", whole / 60, whole % 60);
}

wxString FormatClock(double seconds)
{
    // 59.9 s shows as 0:59, and a time before the start as 0:00.
    const long whole = static_cast<long>(std::floor(std::max(seconds, 0.0)));
    return wxString::Format("%ld:%02ld", whole / 60, whole % 60);
}

wxString Ordinal(int n)
{
    const int lastTwo = n % 100;
    const char* suffix = "th";
    // 11 to 13 take "th" in every hundred: 111 leaves 11 and gives 111th, while 121 leaves 21 and
    // goes on to its last digit, giving 121st.
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return wxString::Format("%d%s", n, suffix);
}
