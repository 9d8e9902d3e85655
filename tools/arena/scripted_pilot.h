// scripted_pilot.h -- ship 0 flown by a fixed script of the player's controls, so that a recorded round has input
#pragma once

#include "sim/ship.h"

// Sets ship 0's controls for the round time `seconds`, as keys held and let go would: in each eight-second
// cycle it pulls up, turns, fires, and every cycle takes the next gun mode. The same time gives the same controls.
void ApplyScriptedControls(Ship& ship, double seconds);
