// round_state.h -- the whole simulation state of a round as bytes: a replay's keyframes, and its checksums
#pragma once

#include "sim/game_random.h"
#include "sim/replay_bytes.h"

#include <cstdint>

class GameRound;

// The round's fields, the ships taking part (every value a tick or a frame reads or changes, the targets as
// ship numbers) and the pseudo-random sequence.
void WriteRoundState(const GameRound& round, const GameRandomState& random, ByteWriter& out);
// Fails, leaving the round and the sequence untouched, on a short record, a ship count outside the fleet, a
// target that is not a ship taking part, or a whole number outside what the rules can make.
bool ReadRoundState(ByteReader& in, GameRound& round, GameRandomState& random);
// The same checks without a round: true when the whole record is one that ReadRoundState takes.
bool CheckRoundState(ByteReader& in);

// A digest of what the score box and the checkpoints compare: every ship's matrix, kills, deaths, damage and
// life. Equal states give equal sums; a different bit anywhere almost surely does not.
uint64_t ShipStateChecksum(const GameRound& round);
