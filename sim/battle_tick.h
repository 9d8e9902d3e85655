// battle_tick.h -- the per-ship work of one game tick: flight, lasers, laser hits and pilots
#pragma once

#include "model/model.h"
#include "model/object_array.h"
#include "sim/random_draws.h"
#include "sim/ship.h"

// Who flies the ships during this tick.
struct TickPilots {
    int aiEnabled = 0;   // the AI pilots run (a game is on)
    int playerKind = 0;  // ship 0: 0 flown by the human, otherwise by the AI

    bool HumanFlies(unsigned ship) const { return ship == 0 && playerKind == 0; }
};

// First a ship whose state is not finite is placed anew, as at a respawn. Then for ships 0 .. shipCount-1 in
// order: Update(dt); its 20 lasers' Update(dt); the hits of its lasers in flight on every other living ship
// (kills credited to the shooter); then its pilot: the AI step with a target draw when it asks for one, the
// human player's steering timeout, or the death spin. shipModel gives the collision parts shared by all ships.
// A tick at the normal rate is one such step (RunShipTickInSteps); tests pass their own dt and draw. Returns
// the number of hits.
int RunShipTick(ObjectArray<Ship>& ships, unsigned shipCount, float dt, const Model& shipModel,
                const TickPilots& pilots, RandomDraw drawRandom);

// The flight model's damping step, rate * (1 + b * dt / mass), overshoots once dt passes the damping time
// mass / |b| and grows without bound once it passes twice that: 0.1 s and 0.2 s with the bundled tuning. A
// longer tick (a slow machine, a window being dragged, a box) runs as equal sub-steps no longer than a sixth of
// the shortest damping time of the ships taking part, and never longer than one 60 Hz frame, short enough for
// a laser bolt not to jump a ship's bounding sphere unseen. The bundled tuning's sub-step is that frame.
constexpr float kMaxShipStepSeconds = 1.0f / 60.0f;
constexpr float kStepsPerDampingTime = 6.0f;
// Of a longer stall (a suspended machine) the ships fly only this much; the round clock still counts it all.
constexpr float kMaxSimulatedStallSeconds = 10.0f;

// The longest sub-step for ships 0 .. count-1: kMaxShipStepSeconds, or less for a tuning whose damping acts
// faster. The ships' masses keep it at kShortestDampingSeconds / kStepsPerDampingTime or above.
float ShipStepSeconds(const ObjectArray<Ship>& ships, unsigned count);
// The same for ships whose shortest damping time is given.
float StepSecondsFor(float shortestDampingTime);

// How many equal sub-steps of at most maxStep RunShipTickInSteps makes of dt: 1 up to maxStep (and for a dt
// that is not a number), then enough for each to stay within it.
int ShipSubStepCount(float dt, float maxStep = kMaxShipStepSeconds);

// The game's tick: RunShipTick over dt in ShipSubStepCount(dt, ShipStepSeconds(ships)) equal sub-steps of the
// (stall-limited) dt; a tick at the normal rate is one RunShipTick with dt itself. Between sub-steps the ships
// and their lasers take their motion, so that no ship stands still while the others fly and fire; the human
// player's steering timeout runs once, after the sub-steps, over the whole dt, as the pointer and the sticks
// restart it once per tick. Returns the number of hits.
int RunShipTickInSteps(ObjectArray<Ship>& ships, unsigned shipCount, float dt, const Model& shipModel,
                       const TickPilots& pilots, RandomDraw drawRandom);
