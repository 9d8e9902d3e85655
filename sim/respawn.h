// respawn.h -- where a ship starts its next life once its explosion has ended
#pragma once

#include "sim/random_draws.h"
#include "sim/ship.h"

// Places the ship at 10 ship radii along a random grid direction (the origin is one of them),
// unturned, with every coordinate 0.
void RespawnShip(Ship& ship, float shipRadius, RandomDraw draw);
