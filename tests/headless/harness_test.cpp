// harness_test.cpp -- the helpers the tests lean on: the temporary directory, and the score box's reader held
// against the game's own score text
#include "sim/round_time.h"
#include "sim/ship.h"
#include "tools/harness/message_box_catcher.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(TempDir, IsAnEmptyDirectoryOfItsOwnRemovedWithItsTreeAndOneThatCannotBeMadeThrows)
{
    // Kept outside the block so the path can still be looked at once dir's destructor has run and
    // taken the nested file with it.
    fs::path removed;
    {
        const TempDir dir;
        const TempDir other;
        removed = dir.Path();
        ASSERT_TRUE(fs::is_directory(removed));
        EXPECT_TRUE(fs::is_empty(removed));
        EXPECT_NE(other.Path(), removed);
        fs::create_directory(removed / "nested");
        const std::string written = dir.Write("nested/file", "bytes");
        EXPECT_EQ(written, dir.File("nested/file"));
        std::ifstream in(written, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "bytes");
    }
    EXPECT_FALSE(fs::exists(removed));
    // Its parent directory is gone by now, so the directory can't be made. A filesystem_error
    // would count too, as it derives from system_error.
    EXPECT_THROW(TempDir{removed / "gone"}, std::system_error);
}

TEST(ReadScores, ReadsEveryLineOfTheGamesScoreTextAndNoLineInOtherWords)
{
    // Rounds of 1, 3 and 12 ships: the last brings two-digit ship numbers, and kills of one to
    // three digits.
    const std::vector<std::vector<int>> rounds = {{4}, {5, 2, 0}, {0, 11, 3, 7, 120, 1, 0, 9, 0, 0, 2, 13}};
    for (const std::vector<int>& kills : rounds) {
        ObjectArray<Ship> ships;
        int total = 0;
        for (size_t i = 0; i < kills.size(); ++i) {
            ships.push_back(std::make_unique<Ship>(static_cast<int>(i)));
            ships.back()->SetKills(kills[i]);
            total += kills[i];
        }
        const wxString text = ScoreText(ships, static_cast<unsigned>(ships.size()));
        const Scores scores = ReadScores(text);
        // Stops here on a mismatch, because the loop below indexes scores.lines by the number of
        // ships.
        ASSERT_EQ(scores.lines.size(), kills.size()) << text;
        for (size_t i = 0; i < kills.size(); ++i) {
            EXPECT_EQ(scores.lines[i].ship, static_cast<int>(i)) << text;
            EXPECT_EQ(scores.lines[i].kills, kills[i]) << text;
        }
        EXPECT_EQ(scores.TotalKills(), total);
    }
    // Apart from the heading, each is a near miss of a score line: the spacing, a full stop, a
    // minus sign, a number in words, a missing ending. The reader must match the whole line rather
    // than pick numbers out of it.
    for (const char* other : {"Time is over", "Your Score 4 ships destroyed", "Your Score  4 ships destroyed.",
                              "Your Score   4 ships destroyed", "AI Ship 1  2 ships destroyed",
                              "AI Ship 1 -2 ships destroyed", "AI Ship one 2 ships destroyed", "AI Ship 1 2"}) {
        EXPECT_TRUE(ReadScores(other).lines.empty()) << other;
    }
}

}  // namespace
