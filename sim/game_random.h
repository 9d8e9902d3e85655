// game_random.h -- the game's pseudo-random sequence: the C library's rand, with a state that can be kept
#pragma once

#include <array>
#include <cstdint>

// The additive feedback generator behind glibc's rand (r[i] = r[i-3] + r[i-31], output r[i] >> 1). Unseeded it
// gives the same sequence as an unseeded std::rand, so the game's draws are the ones it always made; unlike
// std::rand its state can be saved with a replay and restored when the replay is watched.
struct GameRandomState {
    static constexpr int kLag = 31;
    std::array<uint32_t, kLag> ring{};  // the last 31 values, the oldest at `next`
    uint32_t next = 0;                  // 0..kLag-1

    // The state std::srand(seed) leaves.
    static GameRandomState Seeded(uint32_t seed);
    // 0..2^31-1, as std::rand.
    int Draw();
    bool operator==(const GameRandomState& other) const { return ring == other.ring && next == other.next; }
};

// The game's one sequence, as std::rand is one sequence: the tick, the frames and New Game draw from it.
int GameRandom();
GameRandomState& GameRandomSequence();
