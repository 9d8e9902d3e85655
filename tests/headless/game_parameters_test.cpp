// game_parameters_test.cpp -- param.txt: line matching, versions, line ends, encodings and unreadable files
#include "app/game_parameters.h"
#include "tests/headless/decimal_comma_locale.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/string.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using FieldList = std::vector<std::pair<std::string, double>>;

// Every field by name, so that a failure names the field that differs.
FieldList Fields(const GameParameters& p)
{
    // The lists are compared with ==, and a float widens to double without change, so two records
    // match only when their fields are exactly equal. Both lists are built in the same order,
    // which pairs each name with itself. A field left out here would not be checked by the tests
    // that compare lists.
    FieldList f = {{"laser_velocity", p.laser_velocity}, {"laser_life", p.laser_life}, {"laser_b", p.laser_b},
                   {"laser_mode", p.laser_mode},         {"ship_mass", p.ship_mass},   {"ship_death", p.ship_death},
                   {"AI_pilot_tolprecision_mode", p.AI_pilot_tolprecision_mode},
                   {"AI_pilot_anticipation_mode", p.AI_pilot_anticipation_mode},
                   {"AI_pilot_reaction_mode", p.AI_pilot_reaction_mode}};
    // Gives each element its own name, such as "gun_times[2]". A pointer does not carry the
    // array's length, so the count passed in must be the length the array is declared with.
    auto addArray = [&f](const std::string& name, const float* values, int count) {
        for (int k = 0; k < count; ++k) {
            f.emplace_back(name + "[" + std::to_string(k) + "]", values[k]);
        }
    };
    addArray("gun_times", p.gun_times, 3);
    addArray("ship_limit_u", p.ship_limit_u, 4);
    addArray("ship_lb", p.ship_lb, 4);
    addArray("ship_hb", p.ship_hb, 4);
    addArray("AI_pilot_tolprecision", p.AI_pilot_tolprecision, 2);
    addArray("AI_pilot_anticipation", p.AI_pilot_anticipation, 2);
    addArray("AI_pilot_reaction", p.AI_pilot_reaction, 2);
    return f;
}

// A record whose every field differs from both the built-in values and the file's, so that
// "unchanged" is visible.
GameParameters Marked()
{
    // 7 occurs nowhere among the values of kFullFile, so a 7 left in the result means the reader
    // did not touch that field. A field added to the record needs its mark here too, or the tests
    // cannot tell "kept" from "reset".
    GameParameters p;
    p.laser_velocity = p.laser_life = p.laser_b = p.ship_mass = p.ship_death = 7.0f;
    p.laser_mode = p.AI_pilot_tolprecision_mode = p.AI_pilot_anticipation_mode = p.AI_pilot_reaction_mode = 7;
    // These arrays share their first two elements only; gun_times has a third, which is marked
    // separately below.
    for (float* array : {p.gun_times, p.AI_pilot_tolprecision, p.AI_pilot_anticipation, p.AI_pilot_reaction}) {
        array[0] = array[1] = 7.0f;
    }
    p.gun_times[2] = 7.0f;
    for (float* array : {p.ship_limit_u, p.ship_lb, p.ship_hb}) {
        array[0] = array[1] = array[2] = array[3] = 7.0f;
    }
    return p;
}

const std::vector<std::string> kFullFile = {
    "paramversion=1.0",
    "# tuning values",
    "laser_velocity=600.5",
    "laser_life=2.5",
    "laser_b=0.25",
    "laser_mode=1",
    "gun_times=0.1,0.3,0.9",
    "ship_mass=12",
    "ship_limit_u=700,710,720,90",
    "ship_lb=-1,-1.5,-2.5,-3",
    "ship_hb=-90,-91,-92,-93",
    "ship_death=6.5",
    "AI_pilot_tolprecision=0.5,2.0,3",
    "AI_pilot_anticipation=0.25,1.5,2",
    "AI_pilot_reaction=0.75,1.25,1",
};

// The record that kFullFile gives.
void FullFileValues(GameParameters& p)
{
    // Must be changed together with kFullFile. The comparison is exact, so text such as 0.1 has to
    // end up as the same float as 0.1f.
    p.laser_velocity = 600.5f;
    p.laser_life = 2.5f;
    p.laser_b = 0.25f;
    p.laser_mode = 1;
    p.gun_times[0] = 0.1f, p.gun_times[1] = 0.3f, p.gun_times[2] = 0.9f;
    p.ship_mass = 12.0f;
    p.ship_limit_u[0] = 700.0f, p.ship_limit_u[1] = 710.0f, p.ship_limit_u[2] = 720.0f, p.ship_limit_u[3] = 90.0f;
    p.ship_lb[0] = -1.0f, p.ship_lb[1] = -1.5f, p.ship_lb[2] = -2.5f, p.ship_lb[3] = -3.0f;
    p.ship_hb[0] = -90.0f, p.ship_hb[1] = -91.0f, p.ship_hb[2] = -92.0f, p.ship_hb[3] = -93.0f;
    p.ship_death = 6.5f;
    // An AI line holds three numbers, but only the first two go into the array; the third is the
    // integer of the separate mode field.
    p.AI_pilot_tolprecision[0] = 0.5f, p.AI_pilot_tolprecision[1] = 2.0f, p.AI_pilot_tolprecision_mode = 3;
    p.AI_pilot_anticipation[0] = 0.25f, p.AI_pilot_anticipation[1] = 1.5f, p.AI_pilot_anticipation_mode = 2;
    p.AI_pilot_reaction[0] = 0.75f, p.AI_pilot_reaction[1] = 1.25f, p.AI_pilot_reaction_mode = 1;
}

std::string Joined(const std::vector<std::string>& lines, const std::string& end)
{
    // The end follows the last line as well, which is why the case NoLineEndAtEnd can take off one
    // character of the "\n" text to get a file whose last line is unfinished.
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// kFullFile with some lines (1-based numbers) replaced.
std::string FullFileWith(const std::vector<std::pair<size_t, std::string>>& changes)
{
    // Works on a copy, so that kFullFile stays whole for the other cases. Number 3 changes index
    // 2, the laser_velocity line. Numbers must lie between 1 and 15, since the index is not
    // checked.
    std::vector<std::string> lines = kFullFile;
    for (const auto& [number, text] : changes) {
        lines[number - 1] = text;
    }
    return Joined(lines, "\n");
}

// UTF-16 little endian with a byte order mark.
std::string Utf16LeWithBom(const std::string& ascii)
{
    // Each character becomes its own byte followed by a zero high byte, as "l" becomes 6C 00. This
    // is right only for characters below 0x80, which is all that kFullFile holds.
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// One file and what reading it must give. The name becomes part of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct ParamCase {
    std::string name;
    std::optional<std::string> content;  // no content: no file at all
    ParamFileStatus status;
    std::function<void(GameParameters&)> expect;  // turns Marked() into the expected record
};

// Expects every mark to survive: the result when the version line is refused, and also when a file
// loads but has no key on the line where it belongs.
void Unchanged(GameParameters&) {}

void MissingFileValues(GameParameters& p)
{
    // A file that cannot be opened resets the record to its built-in values, except for the last
    // element of these two arrays, which keeps what it held before. They are saved first because
    // the assignment overwrites them; from Marked() both stay 7.
    const float lb3 = p.ship_lb[3], hb3 = p.ship_hb[3];
    p = GameParameters();
    p.ship_lb[3] = lb3;
    p.ship_hb[3] = hb3;
}

// The full file's record except the fields of one line, which keep the marks.
std::function<void(GameParameters&)> FullFileExcept(std::function<void(GameParameters&, const GameParameters&)> keep)
{
    // The inner function is captured by value because the returned one is stored in a ParamCase
    // and called long after this parameter is gone.
    return [keep](GameParameters& p) {
        // The marks must be copied before the full values overwrite them. For gun_times=0.1,0.3
        // the record ends as 0.1, 0.3 and 7.
        const GameParameters marked = p;
        FullFileValues(p);
        keep(p, marked);
    };
}

std::vector<ParamCase> Cases()
{
    const std::string full = Joined(kFullFile, "\n");
    return {
        {"FullFile", full, ParamFileStatus::Loaded, FullFileValues},
        {"CrLfLineEnds", Joined(kFullFile, "\r\n"), ParamFileStatus::Loaded, FullFileValues},
        {"CrLineEnds", Joined(kFullFile, "\r"), ParamFileStatus::Loaded, FullFileValues},
        {"Utf16WithBom", Utf16LeWithBom(full), ParamFileStatus::Loaded, FullFileValues},
        {"Utf8WithBom", "\xEF\xBB\xBF" + full, ParamFileStatus::Loaded, FullFileValues},
        {"NoLineEndAtEnd", full.substr(0, full.size() - 1), ParamFileStatus::Loaded, FullFileValues},
        {"VersionWrittenWithThreeDecimals", FullFileWith({{1, "paramversion=1.000"}}), ParamFileStatus::Loaded,
         FullFileValues},
        {"LinesAfterFifteenIgnored", full + "laser_velocity=1\n", ParamFileStatus::Loaded, FullFileValues},
        {"MissingFile", std::nullopt, ParamFileStatus::NotOpened, MissingFileValues},
        {"EmptyFile", "", ParamFileStatus::NoVersion, Unchanged},
        {"FirstLineOtherWord", FullFileWith({{1, "version=1.0"}}), ParamFileStatus::NoVersion, Unchanged},
        {"FirstLineWithoutNumber", FullFileWith({{1, "paramversion=one"}}), ParamFileStatus::NoVersion, Unchanged},
        {"VersionTwo", FullFileWith({{1, "paramversion=2.0"}}), ParamFileStatus::OtherVersion, Unchanged},
        {"IntegerVersionAndOneMoreLine", "paramversion=1\nlaser_velocity=600.5\n", ParamFileStatus::Loaded,
         Unchanged},
        {"GunTimesWithTwoNumbers", FullFileWith({{7, "gun_times=0.1,0.3"}}), ParamFileStatus::Loaded,
         FullFileExcept([](GameParameters& p, const GameParameters& m) { p.gun_times[2] = m.gun_times[2]; })},
        {"BlankBeforeEquals", FullFileWith({{3, "laser_velocity =600.5"}}), ParamFileStatus::Loaded,
         FullFileExcept([](GameParameters& p, const GameParameters& m) { p.laser_velocity = m.laser_velocity; })},
        {"BlanksBeforeNumbersAccepted", FullFileWith({{3, "laser_velocity=  600.5"}, {7, "gun_times= 0.1, 0.3,\t0.9"}}),
         ParamFileStatus::Loaded, FullFileValues},
        {"BlankBeforeComma", FullFileWith({{7, "gun_times=0.1 ,0.3,0.9"}}), ParamFileStatus::Loaded,
         FullFileExcept([](GameParameters& p, const GameParameters& m) {
             // The numbers of a line are stored one by one, so 0.1 is kept although the blank
             // stops the line before its comma: the result is 0.1, 7, 7.
             p.gun_times[1] = m.gun_times[1];
             p.gun_times[2] = m.gun_times[2];
         })},
        {"LeadingBlank", FullFileWith({{4, " laser_life=2.5"}}), ParamFileStatus::Loaded,
         FullFileExcept([](GameParameters& p, const GameParameters& m) { p.laser_life = m.laser_life; })},
        {"KeyInOtherCase", FullFileWith({{12, "Ship_death=6.5"}}), ParamFileStatus::Loaded,
         FullFileExcept([](GameParameters& p, const GameParameters& m) { p.ship_death = m.ship_death; })},
        {"LinesThreeAndFourSwapped", FullFileWith({{3, "laser_life=2.5"}, {4, "laser_velocity=600.5"}}),
         ParamFileStatus::Loaded, FullFileExcept([](GameParameters& p, const GameParameters& m) {
             // Each line carries the other's key, so neither is matched and both fields keep their
             // marks, although the file still counts as loaded.
             p.laser_velocity = m.laser_velocity;
             p.laser_life = m.laser_life;
         })},
        {"TextAfterLastValueIgnored", FullFileWith({{12, "ship_death=6.5 seconds"}}), ParamFileStatus::Loaded,
         FullFileValues},
        {"AiIntegerWithFraction", FullFileWith({{15, "AI_pilot_reaction=0.75,1.25,1.9"}}), ParamFileStatus::Loaded,
         FullFileValues},
        {"AiLineMissingInteger", FullFileWith({{14, "AI_pilot_anticipation=0.25,1.5"}}), ParamFileStatus::Loaded,
         FullFileExcept([](GameParameters& p, const GameParameters& m) {
             p.AI_pilot_anticipation_mode = m.AI_pilot_anticipation_mode;
         })},
        {"ShortFile", Joined({kFullFile.begin(), kFullFile.begin() + 5}, "\n"), ParamFileStatus::Loaded,
         [](GameParameters& p) {
             // Five lines are the version, the comment and three values; fields whose lines are
             // absent keep their marks.
             p.laser_velocity = 600.5f;
             p.laser_life = 2.5f;
             p.laser_b = 0.25f;
         }},
        {"NulByteEndsLine", FullFileWith({{3, std::string("laser_velocity=6\0" "00.5", 20)}}),
         ParamFileStatus::Loaded,
         FullFileExcept([](GameParameters& p, const GameParameters&) { p.laser_velocity = 6.0f; })},
        {"NonFiniteNumbersStopTheLine",
         FullFileWith({{3, "laser_velocity=nan"}, {4, "laser_life=inf"}, {9, "ship_limit_u=700,1e50,720,90"}}),
         ParamFileStatus::Loaded, FullFileExcept([](GameParameters& p, const GameParameters& m) {
             // 1e50 is finite as a double but too large for a float, so it is refused like nan and
             // inf. The line ends there with 700 stored and the other three elements still 7.
             p.laser_velocity = m.laser_velocity;
             p.laser_life = m.laser_life;
             p.ship_limit_u[1] = m.ship_limit_u[1];
             p.ship_limit_u[2] = m.ship_limit_u[2];
             p.ship_limit_u[3] = m.ship_limit_u[3];
         })},
        {"IntegerOutOfRange", FullFileWith({{6, "laser_mode=4294967297"}, {13, "AI_pilot_tolprecision=0.5,2.0,-3000000000"}}),
         ParamFileStatus::Loaded, FullFileExcept([](GameParameters& p, const GameParameters& m) {
             // 4294967297 is 2^32 + 1 and would wrap to 1, the very value the full file gives, so
             // only the surviving mark shows that it was refused. -3000000000 lies below the least
             // 32-bit int; the two floats before it are still stored.
             p.laser_mode = m.laser_mode;
             p.AI_pilot_tolprecision_mode = m.AI_pilot_tolprecision_mode;
         })},
        {"BinaryBytes", std::string("\x00\xFF\xFE\x01\x80\x0A\x0D\xC3\x28\x00", 10) + full,
         ParamFileStatus::NoVersion, Unchanged},
    };
}

// Each test writes its files into a fresh directory of its own.
class ParamFileTest : public testing::Test {
protected:
    // Returns the path of the file just written. The name is the same each time, so a test that
    // writes twice replaces its first file.
    wxString Write(const std::string& bytes) const { return wxString::FromUTF8(m_dir.Write("param.txt", bytes)); }
    wxString MissingPath() const { return wxString::FromUTF8(m_dir.File("param.txt")); }

    const TempDir m_dir;
};

// The parameter is added in a derived class so that the tests without a case can use ParamFileTest
// through TEST_F.
class ParamFileCaseTest : public ParamFileTest, public testing::WithParamInterface<ParamCase> {};

TEST_P(ParamFileCaseTest, GivesStatusAndRecord)
{
    const ParamCase& c = GetParam();
    // Tests whether there is content, not whether it is empty: EmptyFile holds "" and is written
    // as a file of no bytes, which must give NoVersion and not NotOpened.
    const wxString path = c.content ? Write(*c.content) : MissingPath();
    GameParameters params = Marked();
    GameParameters expected = Marked();
    // Both records start from the same marks, so any field the reader touches without reason shows
    // up as a difference.
    c.expect(expected);

    EXPECT_EQ(ReadGameParameters(path, params), c.status);
    EXPECT_EQ(Fields(params), Fields(expected));
}

INSTANTIATE_TEST_SUITE_P(Lines, ParamFileCaseTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ParamCase>& info) { return info.param.name; });

TEST_F(ParamFileTest, DirectoryInsteadOfFileCountsAsMissing)
{
    // On Linux a directory can be opened for reading and fails only when it is read, so a
    // successful open alone does not prove that there is a file.
    fs::create_directory(m_dir.Path() / "param.txt");
    GameParameters params = Marked();
    GameParameters expected = Marked();
    MissingFileValues(expected);

    EXPECT_EQ(ReadGameParameters(MissingPath(), params), ParamFileStatus::NotOpened);
    EXPECT_EQ(Fields(params), Fields(expected));
}

TEST_F(ParamFileTest, FileLargerThanLimitCountsAsMissingButLimitItselfIsRead)
{
    std::string text = Joined(kFullFile, "\n");
    text.resize(kMaxParamFileBytes, ' ');
    GameParameters atLimit = Marked();
    GameParameters expectedAtLimit = Marked();
    FullFileValues(expectedAtLimit);
    EXPECT_EQ(ReadGameParameters(Write(text), atLimit), ParamFileStatus::Loaded);
    EXPECT_EQ(Fields(atLimit), Fields(expectedAtLimit));

    // One byte more is the smallest file over the limit. It is refused whole, with the values of a
    // missing file, and not read up to the limit.
    text += ' ';
    GameParameters overLimit = Marked();
    GameParameters expectedOverLimit = Marked();
    MissingFileValues(expectedOverLimit);
    EXPECT_EQ(ReadGameParameters(Write(text), overLimit), ParamFileStatus::NotOpened);
    EXPECT_EQ(Fields(overLimit), Fields(expectedOverLimit));
}

TEST(ParamLines, ParsesLinesAlreadyInMemory)
{
    // The lines are given without line ends, so this covers the matching alone, apart from
    // opening, decoding and splitting a file.
    wxArrayString lines;
    for (const std::string& line : kFullFile) {
        lines.Add(wxString::FromUTF8(line));
    }
    GameParameters params = Marked();
    GameParameters expected = Marked();
    FullFileValues(expected);

    EXPECT_EQ(ParseGameParameterLines(lines, params), ParamFileStatus::Loaded);
    EXPECT_EQ(Fields(params), Fields(expected));
}

// A key is only a key with its "=" right after it: a longer word or a blank before "=" reads nothing.
TEST(ParamLines, AKeyNeedsItsEqualsSignRightAfterIt)
{
    for (const char* line : {"laser_velocity 321", "laser_velocity_x=321", "laser_velocity =321"}) {
        wxArrayString lines;
        lines.Add("paramversion=1");
        lines.Add("");
        lines.Add(line);
        // Starts from the built-in values and not from the marks, so "read nothing" means that the
        // velocity still equals that of a new record.
        GameParameters params;
        EXPECT_EQ(ParseGameParameterLines(lines, params), ParamFileStatus::Loaded) << line;
        EXPECT_FLOAT_EQ(params.laser_velocity, GameParameters().laser_velocity) << line;
    }
}

// A desktop whose language writes a decimal comma would read "600.5" as 600 and "700,710" as 700.71.
using ParamLinesOnADecimalCommaDesktop = decimal_comma::DecimalCommaTest;

// The fixture has switched the whole process to the German locale before this body runs. Number
// reading that followed it would stop at the point in gun_times=0.1,0.3,0.9, store 0 and leave the
// other two marks.
TEST_F(ParamLinesOnADecimalCommaDesktop, MeanWhatTheyMeanEverywhere)
{
    wxArrayString lines;
    for (const std::string& line : kFullFile) {
        lines.Add(wxString::FromUTF8(line));
    }
    GameParameters params = Marked();
    GameParameters expected = Marked();
    FullFileValues(expected);

    EXPECT_EQ(ParseGameParameterLines(lines, params), ParamFileStatus::Loaded);
    EXPECT_EQ(Fields(params), Fields(expected));
    // SetUp has asserted the same comma, so a point here would mean that the parser changed the
    // locale of the process and did not put it back.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",") << "the desktop's locale is left as it was";
}

}  // namespace
