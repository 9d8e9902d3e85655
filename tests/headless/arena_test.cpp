// arena_test.cpp -- vexa-arena: its command line, and rounds that repeat exactly from the same seed
#include "sim/game_random.h"
#include "tools/arena/arena_options.h"
#include "tools/arena/arena_round.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {


// Checks the arena's command line parser on good and bad arguments, then flies the same round
// twice from one seed and compares the results. FlyRound resets the shared random sequence before
// each flight, which is what makes the two comparable. The round test reads its parameters and
// ship model from the scene directory named at build time.
TEST(ArenaOptions, ReadsEveryOptionAndRejectsBadOnesWithAReason)
{
    ArenaOptions options;
    std::string error;
    ASSERT_TRUE(ParseArenaOptions({"--scene", "/s", "--param", "p.txt", "--ships", "12", "--minutes", "3", "--rates",
                                   "100,1000", "--seed", "9"},
                                  options, error))
        << error;
    EXPECT_EQ(options.scene, "/s");
    EXPECT_EQ(options.paramFile, "p.txt");
    EXPECT_EQ(options.ships, 12);
    EXPECT_EQ(options.minutes, 3);
    EXPECT_EQ(options.rates, (std::vector<int>{100, 1000}));
    EXPECT_EQ(options.seed, 9u);

    const struct {
        std::vector<std::string> args;
        const char* reason;
    } bad[] = {
        {{"--ships", "0"}, "bad value for --ships"},       {{"--ships", "65"}, "bad value for --ships"},
        {{"--ships", "6x"}, "bad value for --ships"},      {{"--minutes", "-1"}, "bad value for --minutes"},
        {{"--rate", "0"}, "bad value for --rate"},         {{"--rates", "100,,10"}, "bad value for --rates"},
        {{"--rates", ""}, "bad value for --rates"},        {{"--seed", "x"}, "bad value for --seed"},
        {{"--ships"}, "--ships needs a value"},            {{"--fast"}, "unknown option --fast"},
    };
    for (const auto& c : bad) {
        ArenaOptions ignored;
        std::string reason;
        EXPECT_FALSE(ParseArenaOptions(c.args, ignored, reason)) << c.reason;
        // Searching backwards from position 0 can only match at the very start, so the reason must
        // begin with the expected words but may go on after them.
        EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason;
    }
}

std::vector<ArenaMinute> FlyRound(const Model& shipModel, const GameParameters& params, unsigned seed)
{
    // The sequence is global state: without this reset the second flight would carry on where the
    // first stopped. It comes before the round is built, so that no draw precedes it.
    GameRandomSequence() = GameRandomState::Seeded(seed);
    ArenaRound round(shipModel, params, 24, 1, GameRandom);
    round.Start();
    // 3000 steps of 0.01 s make 30 s of play, for which the caller expects a single ArenaMinute.
    for (int tick = 0; tick < 100 * 30; ++tick) {
        round.Step(0.01f);
    }
    return round.Minutes();
}

TEST(ArenaRound, TheSameSeedFliesTheSameRound)
{
    const wxString scene = VEXA_SCENE_DIR;
    GameParameters params;
    ASSERT_EQ(ReadGameParameters(scene + "/param.txt", params), ParamFileStatus::Loaded);
    Model shipModel;
    unsigned int textures[kTextureTableSize] = {};
    int textureCount = 0;
    NoPicturesHost noPictures;
    ASSERT_TRUE(shipModel.Load(scene + "/ship1.kzm", textures, textureCount, noPictures));

    const std::vector<ArenaMinute> first = FlyRound(shipModel, params, 7);
    const std::vector<ArenaMinute> again = FlyRound(shipModel, params, 7);
    // Stops the test before [0] is read from an empty list.
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(again.size(), 1u);
    // Two rounds without a single hit would also agree, so the comparison needs some action to
    // mean anything.
    EXPECT_GT(first[0].hits, 0);
    EXPECT_EQ(again[0].hits, first[0].hits);
    EXPECT_EQ(again[0].kills, first[0].kills);
    EXPECT_EQ(again[0].deaths, first[0].deaths);
    EXPECT_EQ(first[0].deaths, first[0].kills) << "every death is some ship's kill";
}

}  // namespace
