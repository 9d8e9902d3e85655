// arena_agreement_test.cpp -- vexa-arena's round and the game view's round, from the same seed and the same
// ticks and frames, fly the same fight
#include "app/game_parameters.h"
#include "sim/game_random.h"
#include "view/new_game_settings.h"
#include "sim/vec_math.h"
#include "tests/gui/view_test_host.h"
#include "tools/arena/arena_round.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace viewtest;


TEST(ArenaAgreement, TheArenaFliesTheGameViewsRoundFromTheSameSeed)
{
    constexpr unsigned kShips = 16;
    constexpr unsigned kSeed = 7;
    constexpr float kDt = 1.0f / 60.0f;
    constexpr int kSteps = 300;
    const wxString scene = VEXA_SCENE_DIR;
    GameParameters params;
    ASSERT_EQ(ReadGameParameters(scene + "/param.txt", params), ParamFileStatus::Loaded);

    ViewHost host(scene, wxSize(320, 240));
    ASSERT_TRUE(host.IsShown());
    TuTFormArea& view = host.View();
    NewGameSettings settings;
    settings.shipCount = kShips;
    settings.playerKind = 1;
    settings.timeMinutes = 1;
    GameRandomSequence() = GameRandomState::Seeded(kSeed);
    view.StartNewGame(settings, params);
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
    arena.Start();
    for (int step = 0; step < kSteps; ++step) {
        ASSERT_TRUE(arena.Tick(kDt));
        arena.Frame(kDt);
    }

    int hits = 0;
    for (const ArenaMinute& minute : arena.Minutes()) {
        hits += minute.hits;
    }
    EXPECT_GT(hits, 0) << "a fight, not ships flying apart";
    for (unsigned i = 0; i < kShips; ++i) {
        Ship& seen = view.GetShip(i);
        Ship& flown = arena.GetShip(i);
        EXPECT_EQ(flown.IsAlive(), seen.IsAlive()) << "ship " << i;
        EXPECT_EQ(flown.GetKills(), seen.GetKills()) << "ship " << i;
        const float apart = std::sqrt(Length2(Sub(Position(flown.GetMatrix()), Position(seen.GetMatrix()))));
        EXPECT_LT(apart, 0.5f) << "ship " << i;
    }
}

}  // namespace
