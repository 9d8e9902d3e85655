// random_draws.h -- the game's pseudo-random draws for start places, respawn places and AI picks
#pragma once

#include "model/geometry.h"

// A source of pseudo-random integers; only the low 15 bits are used (0..32767), so std::rand and GameRandom fit.
using RandomDraw = int (*)();

// One draw reduced to 0..32767, the range every rule of the game is written for.
int DrawGameRandom(RandomDraw draw);

// k / 32768 for one draw k: uniform in [0, 1).
float DrawFraction(RandomDraw draw);

// The grid direction of one draw k: directionTable entry trunc(kDirectionCount * k / 32768).
const Vec3f& DrawGridDirection(RandomDraw draw);

// Three draws, each scaled by 1/32768 and truncated: always (0, 0, 0). The draws only advance the
// sequence, so that the places drawn after them are the ones the game has always drawn.
Vec3f DrawAiPick(RandomDraw draw);
