// round_start.h -- a new round in the game view, set up as the New Game dialog sets one up
#pragma once

#include "sim/game_round.h"
#include "sim/tuning_record.h"
#include "view/new_game_settings.h"

class TuTFormArea;

// The length of a round that the New Game dialog offers first: long enough that a test's round does not end.
inline const int kFirstOfferedMinutes = NewGameSettings().timeMinutes;

// `ships` ships for `minutes` minutes, ship 0 flown by kHumanFliesShip0 or kComputerFliesShip0, with the tuning
// given or the built-in one.
void StartRound(TuTFormArea& view, int ships, int minutes, int playerKind = kHumanFliesShip0,
                const GameParameters& params = GameParameters());
