// game_random.cpp -- the game's pseudo-random sequence: the C library's rand, with a state that can be kept
#include "sim/game_random.h"

namespace {

constexpr int kShortLag = 3;
// The first outputs are discarded after seeding, as the C library does, to mix the seed through the state.
constexpr int kWarmUpDraws = 310;

}  // namespace

GameRandomState GameRandomState::Seeded(uint32_t seed)
{
    GameRandomState state;
    // The C library's seeding: a multiplicative congruential sequence (Park and Miller), never 0.
    int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
    state.ring[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < kLag; ++i) {
        const int32_t hi = word / 127773;
        const int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) {
            word += 2147483647;
        }
        state.ring[i] = static_cast<uint32_t>(word);
    }
    state.next = kShortLag;
    for (int i = 0; i < kWarmUpDraws; ++i) {
        state.Draw();
    }
    return state;
}

int GameRandomState::Draw()
{
    // ring[next] is r[i-31]; r[i-3] sits three places before it, going round.
    const uint32_t value = ring[next] + ring[(next + kLag - kShortLag) % kLag];
    ring[next] = value;
    next = (next + 1) % kLag;
    return static_cast<int>(value >> 1);
}

GameRandomState& GameRandomSequence()
{
    static GameRandomState state = GameRandomState::Seeded(1);
    return state;
}

int GameRandom() { return GameRandomSequence().Draw(); }
