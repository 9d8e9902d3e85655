// fleet.h -- the ships of a scene: made once from the ship model, scattered and tuned at each new round
#pragma once

#include "model/model.h"
#include "model/object_array.h"
#include "sim/random_draws.h"
#include "sim/ship.h"

struct GameParameters;

// Appends `count` ships with ids from 0, each with the ship model's guns and bounding sphere.
void CreateFleet(ObjectArray<Ship>& ships, const Model& shipModel, int count);

// The New Game scatter of ships 0 .. count-1 in order: each at a random point of a cube of 20 ship radii
// round 10 radii along a random grid direction, unturned, with its id and no kills.
void ScatterShips(ObjectArray<Ship>& ships, unsigned count, float shipRadius, RandomDraw draw);

// Hands ships 0 .. count-1 the tuning values; ship 0 then starts with full thrust, as from key W.
void TuneShips(ObjectArray<Ship>& ships, unsigned count, const GameParameters& params);
