// frame_effects.h -- the simulation's share of each frame: explosion and spark clocks, and respawn
#pragma once

#include "model/object_array.h"
#include "sim/random_draws.h"
#include "sim/ship.h"

// One ship's explosions in a frame dt seconds after the last: an exploding ship's explosion plays on, and once
// it has ended the ship is placed anew; otherwise its active hit sparks play on, and each that has ended goes
// out. The view calls this for each ship in order while it draws the frame.
void AdvanceShipEffects(Ship& ship, float dt, float shipRadius, RandomDraw draw);
