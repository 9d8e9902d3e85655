// game_random_test.cpp -- the game's own sequence is the C library's rand, and its state can be kept
#include "sim/game_random.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(GameRandom, GivesTheCLibrarysSequenceForEverySeed)
{
    for (const unsigned seed : {1u, 0u, 7u, 2026u, 0x7fffffffu}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        GameRandomState state = GameRandomState::Seeded(seed);
        for (int i = 0; i < 100000; ++i) {
            ASSERT_EQ(state.Draw(), std::rand()) << "draw " << i;
        }
    }
}

TEST(GameRandom, AKeptStateGoesOnWithTheSameDraws)
{
    GameRandomState state = GameRandomState::Seeded(5);
    for (int i = 0; i < 45; ++i) {
        state.Draw();
    }
    GameRandomState kept = state;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(kept.Draw(), state.Draw());
    }
    EXPECT_EQ(kept, state);
}
