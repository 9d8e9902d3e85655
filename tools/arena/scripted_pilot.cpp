// scripted_pilot.cpp -- ship 0 flown by a fixed script of the player's controls, so that a recorded round has input
#include "tools/arena/scripted_pilot.h"

#include <cmath>

namespace {

constexpr int kCycleSeconds = 8;
constexpr float kTurnInput = 300.0f;

void Hold(Ship& ship, int axis, bool held, float input)
{
    ship.SetInput(axis, held ? input : 0.0f);
    ship.SelectDamping(axis, held ? 0 : 1);
}

}  // namespace

void ApplyScriptedControls(Ship& ship, double seconds)
{
    if (!ship.IsAlive()) {
        return;
    }
    const auto whole = static_cast<long>(std::floor(seconds));
    const long phase = whole % kCycleSeconds;
    Hold(ship, kPitch, phase == 0 || phase == 5, kTurnInput);
    Hold(ship, kYaw, phase == 1 || phase == 2, -kTurnInput);
    ship.SetTrigger(phase >= 2 && phase <= 5 ? 1 : 0);
    const int mode = kGunsInTurn + static_cast<int>((whole / kCycleSeconds) % kGunModeCount);
    if (ship.GetGunMode() != mode) {
        ship.SetGunMode(mode);
    }
}
