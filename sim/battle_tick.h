// battle_tick.h -- the per-ship work of one game tick: flight, lasers, laser hits and pilots
#pragma once

#include "model/model.h"
#include "model/object_array.h"
#include "sim/ship.h"

// Who flies the ships during this tick.
struct TickPilots {
    int aiEnabled = 0;   // the AI pilots run (a game is on)
    int playerKind = 0;  // ship 0: 0 flown by the human, otherwise by the AI
};

// A source of pseudo-random integers; only the low 15 bits are used (0..32767), so std::rand fits.
using RandomDraw = int (*)();

// For ships 0 .. shipCount-1 in order: Update(dt); its 20 lasers' Update(dt); the hits of its lasers in
// flight on every other living ship (kills credited to the shooter); then its pilot: the AI step with a
// target draw when it asks for one, the human player's steering timeout, or the death spin.
// shipModel gives the collision parts shared by all ships. The game calls this once per tick with the
// measured dt and std::rand; tests pass their own draw.
void RunShipTick(ObjectArray<Ship>& ships, unsigned shipCount, float dt, const Model& shipModel,
                 const TickPilots& pilots, RandomDraw drawRandom);
