// round_state.h -- the whole simulation state of a round as bytes: a replay's keyframes, and its checksums
#pragma once

#include "sim/game_random.h"
#include "sim/replay_bytes.h"
#include "sim/round_time.h"

#include <cstdint>
#include <string>

class GameRound;

// The round's fields, the ships taking part (every value a tick or a frame reads or changes, the targets as
// ship numbers) and the pseudo-random sequence.
void WriteRoundState(const GameRound& round, const GameRandomState& random, ByteWriter& out);
// Fails, leaving the round and the sequence untouched, on any record CheckRoundState refuses.
bool ReadRoundState(ByteReader& in, GameRound& round, GameRandomState& random);

// What a state holds that the events after it are checked against.
struct RoundStateFacts {
    unsigned shipCount = 0;
    int timeLimit = 0;
    RoundTime time;
    float stepSeconds = 0.0f;  // the longest sub-step of its ticks (ShipStepSeconds)
    float lb[kControlAxes] = {};  // ship 0's released and held damping, the only ones its controls choose
    float hb[kControlAxes] = {};
};
// The checks without a round: true when the whole record is one the game can make: a short record, a ship
// count outside the fleet, a pilot aiming at a ship not taking part, a whole number outside what the game
// makes, a clock, a timer or a tuning value that is not finite, a clock past what ticks can count, a mass too
// light for its damping or a damping that is neither of a ship's two are refused, and `why` names the value.
bool CheckRoundState(ByteReader& in, RoundStateFacts& facts, std::string& why);

// A digest of what the score box and the checkpoints compare: every ship's matrix, kills, deaths, damage and
// life. Equal states give equal sums; a different bit anywhere almost surely does not.
uint64_t ShipStateChecksum(const GameRound& round);
