// check_test.cpp -- vexa-check on broken copies of the bundled scene, one fault each: the line it
// prints with its file and line, how many findings, and the exit status
#include "tests/headless/checker_run.h"
#include "tests/headless/without_a_writer.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A copy of the bundled scene in a temporary directory, and ways to spoil it.
class SceneCopy {
public:
    // Both members are ready before the body runs. The target directory exists by then, so the
    // scene's files land directly in it and not in a subdirectory.
    SceneCopy() { fs::copy(VEXA_SCENE_DIR, m_dir, fs::copy_options::recursive); }

    const std::string& Dir() const { return m_dir; }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    // Binary mode keeps carriage returns as part of the line. A file that cannot be opened gives
    // an empty list, which the line functions below turn into a failure through at() or LineOf's
    // 0.
    std::vector<std::string> Lines(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // Replaces the whole file and ends each line with a newline, including a last line that had
    // none.
    void WriteLines(const std::string& name, const std::vector<std::string>& lines) const
    {
        std::ofstream out(Path(name), std::ios::binary);
        for (const std::string& line : lines) {
            out << line << "\n";
        }
    }
    // The bytes go out as they are, zeros included, which the GIF below needs.
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    void Remove(const std::string& name) const { fs::remove(Path(name)); }

    // lineNumber counts from 1.
    void ReplaceLine(const std::string& name, size_t lineNumber, const std::string& text) const
    {
        // Read, change, write back, so the other lines keep their numbers. at() throws for a
        // number past the end, and for 0 too, because 0 - 1 wraps to the largest size_t; a line
        // that LineOf did not find thus stops the test.
        std::vector<std::string> lines = Lines(name);
        lines.at(lineNumber - 1) = text;
        WriteLines(name, lines);
    }
    void InsertLines(const std::string& name, size_t afterLine, const std::vector<std::string>& text) const
    {
        // afterLine 0 inserts at the top and the line count appends at the end. Lines after the
        // insertion move down by text.size(), so numbers found earlier may be out of date.
        std::vector<std::string> lines = Lines(name);
        lines.insert(lines.begin() + long(afterLine), text.begin(), text.end());
        WriteLines(name, lines);
    }
    void EraseLines(const std::string& name, size_t first, size_t last) const
    {
        std::vector<std::string> lines = Lines(name);
        // first and last are both erased: 14 and 15 remove the elements at 13 and 14. Later lines
        // move up.
        lines.erase(lines.begin() + long(first - 1), lines.begin() + long(last));
        WriteLines(name, lines);
    }
    // Every line's trailing object id from to.
    void RenameObject(const std::string& name, const std::string& from, const std::string& to) const
    {
        std::vector<std::string> lines = Lines(name);
        for (std::string& line : lines) {
            // The comma and the end anchor make the whole last field match: renaming 1 leaves a
            // line ending in ",501" alone.
            line = std::regex_replace(line, std::regex("," + from + "$"), "," + to);
        }
        WriteLines(name, lines);
    }
    void Picture(const std::string& name, int width, int height, wxBitmapType type) const
    {
        // The format comes from type, not from the name, so a PNG can be stored under a .jpg name.
        // Saving needs wx's image handlers, which CheckTest registers before its first case.
        wxImage image(width, height);
        image.SetRGB(wxRect(0, 0, width, height), 200, 200, 200);
        EXPECT_TRUE(image.SaveFile(Path(name), type)) << name;
    }

private:
    // Must stay declared before m_dir: members are initialised in the order of declaration, and
    // m_dir takes its text from this one.
    const TempDir m_temp;
    const std::string m_dir = m_temp.String();
};

// The number of the nth line that matches pattern, counting from 1; 0 when there is none.
size_t LineOf(const SceneCopy& s, const std::string& name, const std::string& pattern, int nth = 1)
{
    const std::vector<std::string> lines = s.Lines(name);
    const std::regex wanted(pattern);
    for (size_t k = 0; k < lines.size(); ++k) {
        // The count goes down on matching lines alone, because && skips the decrement otherwise.
        // The search matches anywhere in a line, so callers anchor their patterns with ^ and $.
        if (std::regex_search(lines[k], wanted) && --nth == 0) {
            return k + 1;
        }
    }
    return 0;
}

size_t LastLineOf(const SceneCopy& s, const std::string& name, const std::string& exactly)
{
    const std::vector<std::string> lines = s.Lines(name);
    // base() of a reverse iterator points one past the element found, which is just its number
    // counting from 1: a match at index 4 gives 5. Without a match it is begin(), and the result
    // is 0.
    return size_t(std::find(lines.rbegin(), lines.rend(), exactly).base() - lines.begin());
}

// The record with field `field` (from 0) of the line replaced.
std::string WithField(const std::string& record, int field, const std::string& value)
{
    // The group takes the first `field` fields with their commas, and the next one is replaced.
    // The group is written $01 because a value such as 2 right after $1 would read as group 12. A
    // record with too few fields comes back unchanged.
    return std::regex_replace(record, std::regex("^((?:[^,]*,){" + std::to_string(field) + "})[^,]*"),
                              "$01" + value);
}

std::string Located(const std::string& name, size_t lineNumber, const std::string& rest)
{
    return name + ":" + std::to_string(lineNumber) + ": " + rest;
}

// A tetrahedron of object id with its corner at (x, y, z), facing outwards.
std::vector<std::string> Tetrahedron(int id, float x, float y, float z)
{
    auto point = [](float px, float py, float pz) {
        return std::to_string(px) + "," + std::to_string(py) + "," + std::to_string(pz);
    };
    const std::string a = point(x, y, z), b = point(x + 1, y, z), c = point(x, y + 1, z), d = point(x, y, z + 1);
    // Nine coordinates and these 26 fields make up a record of 35. Field 27, the texture, is 0 for
    // untextured, and the last field is the object id.
    const std::string rest = ",1,1,1,1,1,1,1,1,1,0,0,1,0,0,1,0,0,1,0,0,0,0,0,0,0," + std::to_string(id);
    // The order of the corners sets the outward side: for a, c, b the edges (0,1,0) and (1,0,0)
    // have the cross product (0,0,-1), which points away from d. Each edge belongs to two faces,
    // so the solid is closed.
    return {a + "," + c + "," + b + rest, a + "," + b + "," + d + rest, a + "," + d + "," + c + rest,
            b + "," + c + "," + d + rest};
}

// Adds triangles to the end of the ship's last triangle block; returns the first one's line.
size_t AddToShip(const SceneCopy& s, const std::vector<std::string>& records)
{
    const size_t end = LastLineOf(s, "ship1.kzm", "[END]");
    s.InsertLines("ship1.kzm", end - 1, records);
    return end;
}

// The lines of every [TEXTURES] block of the scene's models.
int PicturesNamed(const SceneCopy& s)
{
    // Counts entries, not different pictures: a name listed twice adds 2. MoreThan99Pictures uses
    // the sum to work out how much room the table has left.
    int count = 0;
    for (const char* model : {"ship1.kzm", "background.kzm", "laser.kzm", "explode.kzm", "shipexplode.kzm"}) {
        bool inTextures = false;
        for (const std::string& line : s.Lines(model)) {
            if (inTextures && line == "[END]") {
                inTextures = false;
            } else if (inTextures) {
                ++count;
            } else {
                inTextures = line == "[TEXTURES]";
            }
        }
    }
    return count;
}

// A one-pixel GIF.
const std::string kGif("GIF89a\1\0\1\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 35);

struct CheckCase {
    // Also becomes the test's name in the suite, so it must be unique and hold letters, digits and
    // underscores only.
    const char* name;
    // Spoils the copy and returns the start of the line the checker must print, after the scene directory and "/".
    std::function<std::string(const SceneCopy&)> spoil;
    int findings;  // the count of error and warning lines; -1 when many follow from the one fault
    // The cases expect 1 as soon as there is an error and 0 when there are warnings alone; 2 is
    // for a scene that cannot be checked at all, tested further down.
    int status;
};

// Each case gets a scene copy of its own, so a spoil function may leave it in any state. The text
// it returns is compared as the start of a line; some cases stop early where the rest depends on
// the model or on a decoder's wording.
const std::vector<CheckCase>& Cases()
{
    static const std::vector<CheckCase> cases = {
        // param.txt
        {"ParamMissing",
         [](const SceneCopy& s) {
             s.Remove("param.txt");
             return "param.txt: error: cannot be opened (no such file): the built-in values are used";
         },
         1, 1},
        {"ParamNoVersion",
         [](const SceneCopy& s) {
             s.ReplaceLine("param.txt", 1, "version=1");
             return "param.txt:1: error: no version: the first line must be \"paramversion=1\"; nothing is read";
         },
         1, 1},
        {"ParamOtherVersion",
         [](const SceneCopy& s) {
             s.ReplaceLine("param.txt", 1, "paramversion=2.0");
             return "param.txt:1: error: version 2: only version 1 is read; nothing is";
         },
         1, 1},
        {"ParamBlankBeforeComma",
         [](const SceneCopy& s) {
             // The 0.2 is read; the blank before the comma is what stops the line, so the two
             // values after it are lost although they are well formed.
             s.ReplaceLine("param.txt", 7, "gun_times=0.2 ,0.4,0.8");
             return "param.txt:7: error: no \",\" right after gun_times[0] (found \" ,0.4,0.8\"): gun_times[1], "
                    "gun_times[2] keep their values";
         },
         1, 1},
        {"ParamNotANumber",
         [](const SceneCopy& s) {
             // Reading ends at the first bad value, so the valid 100 after it is not taken either.
             s.ReplaceLine("param.txt", 9, "ship_limit_u=760,760,fast,100");
             return "param.txt:9: error: no number for ship_limit_u[2] (found \"fast,100\"): ship_limit_u[2], "
                    "ship_limit_u[3] keep their values";
         },
         1, 1},
        {"ParamKeysOnEachOthersLines",
         [](const SceneCopy& s) {
             const std::vector<std::string> lines = s.Lines("param.txt");
             s.ReplaceLine("param.txt", 3, lines[3]);
             s.ReplaceLine("param.txt", 4, lines[2]);
             return "param.txt:3: error: the line does not start with \"laser_velocity=\"; \"laser_life=\" belongs "
                    "on line 4: laser_velocity keeps its value";
         },
         2, 1},
        {"ParamFloatOutOfRange",
         [](const SceneCopy& s) {
             // The largest float is about 3.4e38, so this number cannot be held at all and the
             // built-in or earlier value stays.
             s.ReplaceLine("param.txt", 12, "ship_death=1e39");
             return "param.txt:12: error: ship_death cannot hold 1e39: ship_death keeps its value";
         },
         1, 1},
        {"ParamIntegerOutOfRange",
         [](const SceneCopy& s) {
             // 4294967296 is 2 to the 32nd, one more than 32 bits can hold. The two values before
             // it are read.
             s.ReplaceLine("param.txt", 13, "AI_pilot_tolprecision=0,1,4294967296");
             return "param.txt:13: error: AI_pilot_tolprecision[2] cannot hold 4294967296: "
                    "AI_pilot_tolprecision[2] keeps its value";
         },
         1, 1},
        // Values the ships replace by others
        {"ParamMassNotAboveZero",
         [](const SceneCopy& s) {
             s.ReplaceLine("param.txt", 8, "ship_mass=0");
             return "param.txt:8: error: ship_mass 0 is not above 0: the ships fly with 10";
         },
         1, 1},
        {"ParamMassTooLightForItsDamping",
         [](const SceneCopy& s) {
             // The substitute agrees with the tick tests: they take 0.001 s as the shortest
             // damping time, and at a damping of 100 that is a mass of 0.1.
             s.ReplaceLine("param.txt", 8, "ship_mass=0.05");
             return "param.txt:8: error: ship_mass 0.05 is too light for its damping to be followed: the ships fly "
                    "with 0.1";
         },
         1, 1},
        {"ParamDeathBeyondWholeNumbers",
         [](const SceneCopy& s) {
             // Unlike 1e39 above, -3e9 fits a float and is read. It fails when turned into a
             // 32-bit integer, whose lowest value the ships then use.
             s.ReplaceLine("param.txt", 12, "ship_death=-3e9");
             return "param.txt:12: error: ship_death -3e+09 is beyond the range of a whole number: the ships take "
                    "-2147483648";
         },
         1, 1},
        {"ParamAIChoiceBelowZero",
         [](const SceneCopy& s) {
             s.ReplaceLine("param.txt", 15, "AI_pilot_reaction=0.5,1,-1");
             return "param.txt:15: error: AI_pilot_reaction[2] -1 is below 0: the ships pick the first value, as "
                    "with 0";
         },
         1, 1},
        {"ParamNotFinite",
         [](const SceneCopy& s) {
             s.ReplaceLine("param.txt", 3, "laser_velocity=inf");
             return "param.txt:3: error: laser_velocity cannot hold inf: laser_velocity keeps its value";
         },
         1, 1},
        {"ParamShort",
         [](const SceneCopy& s) {
             s.EraseLines("param.txt", 14, 15);
             return "param.txt:14: error: the file ends before line 14: AI_pilot_anticipation and AI_pilot_reaction "
                    "keep what they held";
         },
         1, 1},
        // Model files and their records
        {"ModelMissing",
         [](const SceneCopy& s) {
             s.Remove("ship1.kzm");
             return "ship1.kzm: error: cannot be opened (no such file)";
         },
         1, 1},
        {"ModelDirectory",
         [](const SceneCopy& s) {
             s.Remove("laser.kzm");
             // A directory can exist under the file's name and must be told apart from a missing
             // file.
             fs::create_directory(s.Path("laser.kzm"));
             return "laser.kzm: error: cannot be opened (a directory, not a file)";
         },
         1, 1},
        {"ModelTooLarge",
         [](const SceneCopy& s) {
             // 2 GiB against a limit of 16 MiB. The LL matters: 2 << 30 does not fit a 32-bit int.
             fs::resize_file(s.Path("ship1.kzm"), 2LL << 30);  // sparse
             return "ship1.kzm: error: cannot be opened (larger than 16 MiB)";
         },
         1, 1},
        {"ModelNoVersion",
         [](const SceneCopy& s) {
             s.ReplaceLine("explode.kzm", 1, "kzm model");
             return "explode.kzm:1: error: no version: the first line must be \"ver3data=3\"";
         },
         1, 1},
        {"ModelOtherVersion",
         [](const SceneCopy& s) {
             s.ReplaceLine("laser.kzm", 1, "ver3data=2");
             return "laser.kzm:1: error: version 2: only version 3 is read; the rest of the file is ignored";
         },
         2, 1},
        {"RecordReadShort",
         [](const SceneCopy& s) {
             const size_t line = LineOf(s, "laser.kzm", "^\\[TRIANGLES\\]$") + 1;
             const std::string record = s.Lines("laser.kzm")[line - 1];
             // Keeps eight fields with their commas and the ninth without one, so the record
             // breaks off right after its nine coordinates.
             s.ReplaceLine("laser.kzm", line, std::regex_replace(record, std::regex("^((?:[^,]*,){8}[^,]*).*"), "$1"));
             return Located("laser.kzm", line,
                            "error: only 9 of 35 fields read; the others keep the previous record's values");
         },
         1, 1},
        {"RecordSkipped",
         [](const SceneCopy& s) {
             const size_t line = LineOf(s, "laser.kzm", "^\\[TRIANGLES\\]$") + 2;
             s.ReplaceLine("laser.kzm", line, WithField(s.Lines("laser.kzm")[line - 1], 0, "nan"));
             return Located("laser.kzm", line, "error: triangle with a number that is not finite: skipped");
         },
         1, 1},
        {"MistypedBlock",
         [](const SceneCopy& s) {
             const size_t line = LineOf(s, "laser.kzm", "^\\[TRIANGLES\\]$");
             // The blank at the end is the whole fault: a block start has to match exactly.
             s.ReplaceLine("laser.kzm", line, "[TRIANGLES] ");
             return Located("laser.kzm", line,
                            "error: not a block start (\"[TEXTURES]\", \"[LINES]\" or \"[TRIANGLES]\", exactly): the "
                            "lines up to the next block are ignored");
         },
         2, 1},
        {"NoBody",
         [](const SceneCopy& s) {
             s.RenameObject("laser.kzm", "1", "3");
             return "laser.kzm: error: no body: no triangle of object 1, so the model draws nothing";
         },
         1, 1},
        {"MoreThan99Pictures",
         [](const SceneCopy& s) {
             // 99 is the size of the table, and 2 places go to pictures that the models' blocks do
             // not list. With 10 pictures named, 87 places are free.
             const int free = 99 - 2 - PicturesNamed(s);
             const size_t line = LineOf(s, "shipexplode.kzm", "^\\[TEXTURES\\]$") + 1;
             // Two more than fit. The new lines start at line + 1, so the first `free` of them end
             // at line + free and the first refused one is at line + free + 1. Both surplus
             // pictures are reported.
             s.InsertLines("shipexplode.kzm", line, std::vector<std::string>(size_t(free) + 2, "fireball.jpg"));
             return Located("shipexplode.kzm", line + size_t(free) + 1,
                            "error: the texture table is full: picture not loaded");
         },
         2, 1},
        {"TextureNamesNoPicture",
         [](const SceneCopy& s) {
             const size_t line = LineOf(s, "explode.kzm", "^\\[TRIANGLES\\]$") + 1;
             // Field 27 picks a picture by its place in the file's own list, and this file has no
             // second one.
             s.ReplaceLine("explode.kzm", line, WithField(s.Lines("explode.kzm")[line - 1], 27, "2"));
             return Located("explode.kzm", line, "error: texture 2 names no picture of this file: drawn untextured");
         },
         2, 1},
        // The ship model
        {"PartBeyondSlots",
         [](const SceneCopy& s) {
             // The 20 parts have the ids 500 to 519, so 520 is the first without a slot.
             const size_t line = AddToShip(s, Tetrahedron(520, 0.0f, 0.0f, 0.0f));
             return Located("ship1.kzm", line, "error: part 520 is beyond the 20 collision parts: not hit-tested");
         },
         4, 1},
        {"PartLeftOutOfSlots",
         [](const SceneCopy& s) {
             // A last block with part 500 only leaves the earlier block's parts 501 and up out (and part 500,
             // now two solids apart, is no longer convex).
             std::vector<std::string> block = Tetrahedron(500, 0.0f, 0.0f, 0.0f);
             block.insert(block.begin(), "[TRIANGLES]");
             block.push_back("[END]");
             s.InsertLines("ship1.kzm", s.Lines("ship1.kzm").size(), block);
             return Located("ship1.kzm", LineOf(s, "ship1.kzm", ",501$"),
                            "error: part 501 is not hit-tested: only part ids up to 500, the highest of the last "
                            "[TRIANGLES] block, fill the part slots");
         },
         8, 1},
        {"PartOutsideSphere",
         [](const SceneCopy& s) {
             float c[3], end[3];
             const size_t sphereLine = LineOf(s, "ship1.kzm", ",0,600$");
             // The sphere is stored as a line from its centre to its surface along +x, so the
             // difference of the two x values is the radius.
             std::sscanf(s.Lines("ship1.kzm")[sphereLine - 1].c_str(), "%f,%f,%f,%f,%f,%f", &c[0], &c[1], &c[2],
                         &end[0], &end[1], &end[2]);
             const float radius = end[0] - c[0];
             // The far corner lies 2 beyond the sphere; the three others are outside too.
             const size_t line = AddToShip(s, Tetrahedron(508, c[0] + radius + 1.0f, c[1], c[2]));
             char sphere[100];
             // The message prints its numbers in the short %g form, so the expected text is built
             // the same way from the values in the file.
             std::snprintf(sphere, sizeof sphere, "(radius %g about (%g, %g, %g))", radius, c[0], c[1], c[2]);
             return Located("ship1.kzm", line,
                            std::string("error: part 508 sticks out of the bounding sphere ") + sphere +
                                " by 2, here; 4 of its vertices lie outside, where lasers never hit");
         },
         1, 1},
        {"SphereRadiusNegative",
         [](const SceneCopy& s) {
             const size_t line = LineOf(s, "ship1.kzm", ",0,600$");
             const std::string record = s.Lines("ship1.kzm")[line - 1];
             float centreX = 0.0f, endX = 0.0f;
             std::sscanf(record.c_str(), "%f,%*f,%*f,%f", &centreX, &endX);
             const float radius = endX - centreX;
             // Mirrors the surface point to the other side of the centre: with the centre at x = 1
             // and the surface at x = 6, the new end is -4 and the radius reads as -5.
             s.ReplaceLine("ship1.kzm", line, WithField(record, 3, std::to_string(centreX - radius)));
             char written[32];
             std::snprintf(written, sizeof written, "%g", -radius);
             return Located("ship1.kzm", line,
                            std::string("error: bounding sphere radius ") + written +
                                " is not above 0: the line must run from the centre along +x to the surface, or "
                                "the computer ships never fire nor break off");
         },
         1, 1},
        {"PartFacingInwards",
         [](const SceneCopy& s) {
             std::vector<std::string> lines = s.Lines("ship1.kzm");
             for (std::string& line : lines) {
                 // Corners 2 and 3 exchanged: every face of part 500 turns inwards.
                 line = std::regex_replace(line, std::regex("^((?:[^,]*,){3})((?:[^,]*,){3})((?:[^,]*,){3})(.*,500)$"),
                                           "$1$3$2$4");
             }
             s.WriteLines("ship1.kzm", lines);
             // Ends at the parenthesis because the centre's coordinates that follow depend on the
             // model.
             return Located("ship1.kzm", LineOf(s, "ship1.kzm", ",500$"), "error: part 500: its centre (");
         },
         1, 1},
        {"PartWithoutArea",
         [](const SceneCopy& s) {
             std::vector<std::string> lines = s.Lines("ship1.kzm");
             for (std::string& line : lines) {
                 // Every corner of part 501 at its first corner.
                 line = std::regex_replace(line, std::regex("^((?:[^,]*,){3})(?:[^,]*,){6}(.*,501)$"), "$1$1$1$2");
             }
             s.WriteLines("ship1.kzm", lines);
             return Located("ship1.kzm", LineOf(s, "ship1.kzm", ",501$"),
                            "error: part 501 has no face with an area (its corners are in line): lasers never hit it");
         },
         1, 1},
        {"PartFlat",
         [](const SceneCopy& s) {
             // In the replacement below, $01, $02 and $03 are each followed by a literal 0, the
             // new y. Written as $10, the first would be read as group ten.
             std::vector<std::string> lines = s.Lines("ship1.kzm");
             for (std::string& line : lines) {
                 // Every corner of part 501 moved into the plane y = 0.
                 line = std::regex_replace(
                     line, std::regex("^([^,]*,)[^,]*(,[^,]*,[^,]*,)[^,]*(,[^,]*,[^,]*,)[^,]*(,.*,501)$"),
                     "$010$020$030$4");
             }
             s.WriteLines("ship1.kzm", lines);
             return Located("ship1.kzm", LineOf(s, "ship1.kzm", ",501$"),
                            "error: part 501 is flat: all its faces lie in one plane, and the hit test, which takes a "
                            "part as the space inside all its faces, hits it wherever a laser crosses that plane "
                            "inside the bounding sphere, not only on its faces");
         },
         1, 1},
        {"PartOpen",
         [](const SceneCopy& s) {
             // With one face gone, each of its three edges is left with a single triangle, hence
             // the 3 in the message. The part's next triangle moves up to the erased line's
             // number, which is where the error is expected.
             const size_t first = LineOf(s, "ship1.kzm", ",502$");
             s.EraseLines("ship1.kzm", first, first);
             return Located("ship1.kzm", first,
                            "error: part 502 is not closed: an edge of this face is no other face's edge (3 such "
                            "triangles), so where a face is missing the space inside all its faces");
         },
         1, 1},
        {"NoSphere",
         [](const SceneCopy& s) {
             const size_t line = LineOf(s, "ship1.kzm", ",0,600$");
             s.EraseLines("ship1.kzm", line, line);
             return "ship1.kzm: error: no bounding sphere";
         },
         1, 1},
        {"NoGun",
         [](const SceneCopy& s) {
             s.RenameObject("ship1.kzm", "700", "701");
             return "ship1.kzm: error: no gun";
         },
         1, 1},
        {"NoCollisionPart",
         [](const SceneCopy& s) {
             for (int id = 500; id < 520; ++id) {
                 // Adding 400 leads to 900 to 919, outside the range the loop still has to visit,
                 // so no line is renamed twice.
                 s.RenameObject("ship1.kzm", std::to_string(id), std::to_string(id + 400));
             }
             return "ship1.kzm: error: no collision part";
         },
         1, 1},
        {"FifthGun",
         [](const SceneCopy& s) {
             const size_t line = LineOf(s, "ship1.kzm", ",0,700$");
             // The copy goes right behind the first mount, so the fifth in file order is the
             // model's own last one and not the copy. That one is refused.
             s.InsertLines("ship1.kzm", line, {s.Lines("ship1.kzm")[line - 1]});
             return Located("ship1.kzm", LineOf(s, "ship1.kzm", ",0,700$", 5),
                            "error: more than four gun mounts: ignored");
         },
         1, 1},
        {"GunWithoutDirection",
         [](const SceneCopy& s) {
             const size_t line = LineOf(s, "ship1.kzm", ",0,700$");
             // Both points are the same, so their difference has no direction to fire in.
             s.ReplaceLine("ship1.kzm", line, "0.8,-1.2,-3.2,0.8,-1.2,-3.2,1,1,1,1,1,1,0,700");
             return Located("ship1.kzm", line,
                            "error: gun mount without a finite direction (points equal or not finite): skipped");
         },
         1, 1},
        // Pictures
        {"PictureMissing",
         [](const SceneCopy& s) {
             s.Remove("ship_hull.jpg");
             return Located("ship1.kzm", LineOf(s, "ship1.kzm", "^ship_hull.jpg$"),
                            "error: picture " + s.Path("ship_hull.jpg") + ": no such file: drawn untextured");
         },
         1, 1},
        {"OverlayMissing",
         [](const SceneCopy& s) {
             // A missing overlay is reported under its own name, while the missing ship_hull.jpg
             // above is reported at the model line that lists it.
             s.Remove("cabine.jpg");
             return "cabine.jpg: error: no such file: drawn untextured";
         },
         1, 1},
        {"PictureNotJpegOrPng",
         [](const SceneCopy& s) {
             // The type is judged by the first bytes: the name still ends in .jpg, but the content
             // is a valid GIF.
             s.Write("ship_hull.jpg", kGif);
             return "ship_hull.jpg: error: a GIF file, not a JPEG or PNG picture: drawn untextured";
         },
         1, 1},
        {"PictureUndecodable",
         [](const SceneCopy& s) {
             // The eight signature bytes of a PNG are right, so the file passes as one and fails
             // in decoding. What follows "error: " comes from there and is left open.
             s.Write("sky_top.jpg", "\x89PNG\r\n\x1a\n" + std::string(64, 'x'));
             return "sky_top.jpg: error: ";
         },
         1, 1},
        {"CompanionSmaller",
         [](const SceneCopy& s) {
             s.Picture("radar.jpg", 8, 8, wxBITMAP_TYPE_PNG);
             // Half as wide as its picture, so the right half has no alpha values and stays
             // opaque.
             s.Picture("radar_alpha.jpg", 4, 8, wxBITMAP_TYPE_PNG);
             return "radar_alpha.jpg: error: companion 4 x 8 is smaller than its picture 8 x 8: the pixels it does "
                    "not cover are opaque";
         },
         1, 1},
        {"CompanionDirectory",
         [](const SceneCopy& s) {
             s.Remove("radar_alpha.jpg");
             fs::create_directory(s.Path("radar_alpha.jpg"));
             return "radar_alpha.jpg: error: a directory, not a file: taken as no companion, so the picture is drawn "
                    "opaque";
         },
         1, 1},
        {"PictureHeaderClaimsHugeSides",
         [](const SceneCopy& s) {
             // 26000 x 26000 pixels claimed in a few hundred bytes: refused before anything is decoded.
             s.Picture("sky_top.jpg", 8, 8, wxBITMAP_TYPE_JPEG);
             std::ifstream in(s.Path("sky_top.jpg"), std::ios::binary);
             // istreambuf_iterator reads raw bytes, blanks and newlines included. The extra
             // parentheses keep the line from being taken as a function declaration.
             std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             const size_t frame = bytes.find("\xFF\xC0");
             EXPECT_NE(frame, std::string::npos);
             // After the frame marker FF C0 come two bytes of length and one of precision, so
             // height and width start at offset 5 with two bytes each, high byte first. 0x6590 is
             // 101 * 256 + 144 = 26000.
             bytes.replace(frame + 5, 4, "\x65\x90\x65\x90");
             s.Write("sky_top.jpg", bytes);
             return "sky_top.jpg: error: 26000 x 26000: sides over 16384 are not read: drawn untextured";
         },
         1, 1},
        {"CompanionNotJpegOrPng",
         [](const SceneCopy& s) {
             s.Write("cabine_alpha.jpg", kGif);
             return "cabine_alpha.jpg: error: a GIF file, not a JPEG or PNG picture: the picture is drawn opaque";
         },
         1, 1},
        {"PictureTooLargeForMany",
         [](const SceneCopy& s) {
             // Between the two limits: 8200 is over 8192 but under 16384, so the picture is still
             // read and gives a warning with status 0.
             s.Picture("sky_top.jpg", 8200, 2, wxBITMAP_TYPE_PNG);
             return "sky_top.jpg: warning: 8200 x 2: sides over 8192 are larger than many OpenGL implementations take";
         },
         1, 0},
        {"AtlasCellsNotWholePixels",
         [](const SceneCopy& s) {
             // 130 / 4 is 32.5, so the cell edges fall inside pixels across the width; 128 / 4 =
             // 32 is fine for the height.
             s.Picture("spark.jpg", 130, 128, wxBITMAP_TYPE_JPEG);
             return "spark.jpg: warning: 130 x 128: an explosion atlas of 4 x 4 cells whose cells are not whole pixels";
         },
         1, 0},
        {"AtlasCoordinatesOutsideCell",
         [](const SceneCopy& s) {
             const size_t line = LineOf(s, "explode.kzm", "^\\[TRIANGLES\\]$") + 1;
             // Field 28 is the first texture coordinate after the texture number. 0.5 lies beyond
             // the 0.25 where the top-left cell ends.
             s.ReplaceLine("explode.kzm", line, WithField(s.Lines("explode.kzm")[line - 1], 28, "0.5"));
             return Located("explode.kzm", line,
                            "error: texture coordinates outside the atlas's top-left cell (s 0 to 0.25, t 0.75 to 1): "
                            "each later frame shifts them by one cell");
         },
         1, 1},
        {"AtlasUntextured",
         [](const SceneCopy& s) {
             const size_t line = LineOf(s, "shipexplode.kzm", "^\\[TRIANGLES\\]$") + 1;
             s.ReplaceLine("shipexplode.kzm", line, WithField(s.Lines("shipexplode.kzm")[line - 1], 27, "0"));
             return Located("shipexplode.kzm", line,
                            "error: untextured triangle: an explosion shows the cells of a 4 x 4 picture atlas");
         },
         1, 1},
        // Sounds
        {"MusicMissing",
         [](const SceneCopy& s) {
             s.Remove("music_game.wav");
             return "music_game.wav: error: no such file: the game plays no music";
         },
         1, 1},
        {"MusicNotAWav",
         [](const SceneCopy& s) {
             s.Write("music_game.wav", "OggS" + std::string(100, 'x'));
             return "music_game.wav: error: not a WAV file that can be played (it starts with \"OggS\"): ";
         },
         1, 1},
        {"EffectBroken",
         [](const SceneCopy& s) {
             // The four bytes quoted are "ID3" and the first x of the filling. A broken effect is
             // a warning and leaves the status at 0, where broken music above is an error.
             s.Write("sfx_hit.wav", "ID3" + std::string(100, 'x'));
             return "sfx_hit.wav: warning: not a WAV file that can be played (it starts with \"ID3x\"): ";
         },
         1, 0},
    };
    return cases;
}

bool IsFinding(const std::string& line)
{
    // The colons and blanks on both sides keep the summary out of the count: "1 error, 0 warnings"
    // holds the words but not these patterns.
    return line.find(": error: ") != std::string::npos || line.find(": warning: ") != std::string::npos;
}

class CheckTest : public testing::TestWithParam<CheckCase> {
protected:
    static void SetUpTestSuite()
    {
        // Picture and the size checks need the handlers in this process. The test for PNG keeps
        // them from being added a second time when they are already there.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
            wxInitAllImageHandlers();
        }
    }
};

TEST_P(CheckTest, NamesTheFaultWithItsFileAndLine)
{
    const CheckCase& c = GetParam();
    SceneCopy scene;
    // spoil changes the scene as well as returning the text, so it has to run before the checker
    // does.
    const std::string expected = scene.Dir() + "/" + c.spoil(scene);
    const CheckerRun run = RunChecker("\"" + scene.Dir() + "\"");

    const auto found = std::find_if(run.lines.begin(), run.lines.end(),
                                    [&](const std::string& line) { return line.rfind(expected, 0) == 0; });
    const std::string output = run.Text();
    EXPECT_NE(found, run.lines.end()) << "expected a line starting with\n" << expected << "\ngot\n" << output;
    if (c.findings >= 0) {
        EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(), IsFinding), c.findings) << output;
    }
    EXPECT_EQ(run.status, c.status) << output;
    // Stops here on empty output, because back() on an empty vector is undefined.
    ASSERT_FALSE(run.lines.empty());
    // Findings go on with "/" and a file name after the directory; the summary goes on with a
    // colon, which tells the two apart.
    EXPECT_EQ(run.lines.back().rfind(scene.Dir() + ": ", 0), 0u) << "the summary comes last";
}

INSTANTIATE_TEST_SUITE_P(BrokenScene, CheckTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// The arguments are an empty directory, a path that does not exist, a file in place of a
// directory, an unknown option and two directories. Each must also print something, so that the
// user learns why.
TEST(Check, AnythingButASceneDirectoryOrBadUsageIsStatusTwo)
{
    const TempDir emptyDir;
    const std::string empty = emptyDir.String();
    const std::string arguments[] = {"\"" + empty + "\"", "\"" + empty + "/none\"", "\"" VEXA_SCENE_DIR "/param.txt\"",
                                     "--no-such-option", "\"" VEXA_SCENE_DIR "\" \"" VEXA_SCENE_DIR "\""};
    for (const std::string& argument : arguments) {
        const CheckerRun run = RunChecker(argument);
        EXPECT_EQ(run.status, 2) << argument;
        EXPECT_FALSE(run.lines.empty()) << argument;
    }
    EXPECT_EQ(RunChecker("--help").status, 0);
}

// Pipes that nobody writes to, in place of param.txt, a model, a picture and the music: the checker's readers are
// the game's, and each refuses its pipe at once.
TEST(Check, TakesAPipeForNoFileAndWaitsForNoWriter)
{
    SceneCopy scene;
    const struct {
        const char* name;
        const char* said;
    } pipes[] = {
        {"param.txt", "param.txt: error: cannot be opened (not a regular file): the built-in values are used"},
        {"ship1.kzm", "ship1.kzm: error: cannot be opened (not a regular file)"},
        {"cabine.jpg", "cabine.jpg: error: not a regular file: drawn untextured"},
        {"music_game.wav", "music_game.wav: error: not a regular file: the game plays no music"},
    };
    std::vector<std::string> paths;
    for (const auto& pipe : pipes) {
        // mkfifo fails when the name is taken, so the file has to go first.
        scene.Remove(pipe.name);
        paths.push_back(scene.Path(pipe.name));
        ASSERT_EQ(mkfifo(paths.back().c_str(), 0600), 0);
    }
    // An ordinary open of a pipe for reading waits until someone opens it for writing. With no
    // writer, a reader that opened it that way would hang instead of printing its line.
    const CheckerRun run = WithoutAWriter(paths, [&] { return RunChecker("\"" + scene.Dir() + "\""); });
    for (const auto& pipe : pipes) {
        // Each text starts with the file's name, so putting the directory in front gives the start
        // of the full line.
        const std::string expected = scene.Path(pipe.said);
        EXPECT_TRUE(std::any_of(run.lines.begin(), run.lines.end(),
                                [&](const std::string& line) { return line.rfind(expected, 0) == 0; }))
            << expected << "\n" << run.Text();
    }
}

// Without an argument the checker takes the scene directory the game's configuration names.
TEST(Check, DefaultsToTheConfiguredScene)
{
    SceneCopy scene;
    // One known fault, so that the expected summary of 1 error can come from this copy and not
    // from the bundled scene.
    scene.Remove("music_game.wav");
    const fs::path store = fs::path(getenv("HOME")) / ".vexa";
    // Guards the user's own settings: the next lines would overwrite and then delete a file that
    // is already there.
    ASSERT_FALSE(fs::exists(store)) << "the tests run with a private home";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // checker starts.
    std::ofstream(store) << "[Vexa/MainWindow]\nScenePath=" << scene.Dir() << "\n";
    const CheckerRun run = RunChecker("");
    // Removed before the expectations, so a failing one leaves no configuration behind for later
    // tests.
    fs::remove(store);
    const std::string output = run.Text();
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), scene.Dir() + ": 1 error, 0 warnings"), run.lines.end())
        << output;
}

}  // namespace
