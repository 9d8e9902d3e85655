// arena_agreement_test.cpp -- vexa-arena's round and the game view's round, from the same seed and the same
// ticks and frames, fly the same fight
#include "app/game_parameters.h"
#include "sim/game_random.h"
#include "sim/float_bits.h"
#include "tests/gui/view_test_host.h"
#include "tools/arena/arena_round.h"
#include "tools/harness/round_start.h"
#include "view/gl_motion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace viewtest;


// The arena composes its frames' motion on OpenGL's stack as the game's frames do, so the two fly the same
// fight to the bit. Eight seconds of a fight in which one hit kills see kills, deaths and respawns.
TEST(ArenaAgreement, TheArenaFliesTheGameViewsFightFromTheSameSeedToTheBit)
{
    constexpr unsigned kShips = 32;
    constexpr unsigned kSeed = 7;
    constexpr float kDt = 1.0f / 60.0f;
    constexpr int kSteps = 8 * 60;
    const wxString scene = VEXA_SCENE_DIR;
    GameParameters params;
    ASSERT_EQ(ReadGameParameters(scene + "/param.txt", params), ParamFileStatus::Loaded);
    params.ship_death = 0.0f;

    ViewHost host(scene, wxSize(320, 240));
    ASSERT_TRUE(host.IsShown());
    TuTFormArea& view = host.View();
    GameRandomSequence() = GameRandomState::Seeded(kSeed);
    StartRound(view, kShips, 1, kComputerFliesShip0, params);
    for (int step = 0; step < kSteps; ++step) {
        ASSERT_TRUE(view.Tick(kDt));
        ASSERT_TRUE(view.DrawFrame(kDt));
    }

    Model shipModel;
    unsigned int textures[kTextureTableSize] = {};
    int textureCount = 0;
    NoPicturesHost noPictures;
    ASSERT_TRUE(shipModel.Load(scene + "/ship1.kzm", textures, textureCount, noPictures));
    GameRandomSequence() = GameRandomState::Seeded(kSeed);
    ArenaRound arena(shipModel, params, kShips, 1, GameRandom);
    arena.ComposeMotionWith(ApplyFleetMotionOnGlStack);
    arena.Start();
    int respawns = 0;
    for (int step = 0; step < kSteps; ++step) {
        ASSERT_TRUE(arena.Tick(kDt));
        std::vector<int> exploding;
        for (unsigned i = 0; i < kShips; ++i) {
            exploding.push_back(arena.GetShip(i).IsExploding());
        }
        arena.Frame(kDt);
        for (unsigned i = 0; i < kShips; ++i) {
            respawns += exploding[i] && arena.GetShip(i).IsAlive() ? 1 : 0;
        }
    }

    int kills = 0, deaths = 0;
    for (const ArenaMinute& minute : arena.Minutes()) {
        kills += minute.kills;
        deaths += minute.deaths;
    }
    EXPECT_GT(kills, 0);
    EXPECT_GT(deaths, 0);
    EXPECT_GT(respawns, 0);
    for (unsigned i = 0; i < kShips; ++i) {
        Ship& seen = view.GetShip(i);
        Ship& flown = arena.GetShip(i);
        EXPECT_EQ(flown.IsAlive(), seen.IsAlive()) << "ship " << i;
        EXPECT_EQ(flown.GetKills(), seen.GetKills()) << "ship " << i;
        EXPECT_EQ(flown.GetDeaths(), seen.GetDeaths()) << "ship " << i;
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(FloatBits(flown.GetMatrix()[k]), FloatBits(seen.GetMatrix()[k])) << "ship " << i << " [" << k << "]";
        }
    }
}

}  // namespace
