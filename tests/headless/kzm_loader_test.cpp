// kzm_loader_test.cpp -- reading .kzm files: encodings, blocks, markers, textures, parts and bad data
#include "model/model.h"
#include "tools/harness/recording_load_host.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes small .kzm texts into a temporary directory, loads them and checks the objects, part
// slots, markers, texture numbers and reported problems. The builder functions make single records
// and wrap them in blocks. Loaded runs the load in its constructor and keeps the model, texture
// table, counter and recording host together for the checks. Describe and Markers turn a model
// into text, so that whole loads compare as strings. Expected problem lines count from 1 and
// include the four lines of this header.
const std::string kHeader = "ver3data=3.000000\nnumlines=0\nnumtriangles=0\nnumtextures=0\n";

// A complete triangle record: vertex i at (x + i, i, 0), colour (0.5, 0.25, 1), normal (0, 0, 1).
std::string Triangle(int id, int texture = 0, float x = 0.0f)
{
    std::ostringstream out;
    out << x << ",0,0," << x + 1 << ",1,0," << x + 2 << ",2,0,";
    for (int i = 0; i < 3; ++i) {
        out << "0.5,0.25,1,";
    }
    for (int i = 0; i < 3; ++i) {
        out << "0,0,1,";
    }
    // After the texture number come three u,v pairs, (0,0), (1,0) and (1,1), and the id is the
    // last field. A record cut short therefore never reaches its own id.
    out << texture << ",0,0,1,0,1,1," << id << "\n";
    return out.str();
}

// One line record: the two points, six ones that no test here looks at, the kind and the id. An
// infinite coordinate is printed as "inf", which the cases with numbers that are not finite rely
// on.
std::string Line(Vec3f start, Vec3f end, int kind, int id)
{
    std::ostringstream out;
    out << start.x << "," << start.y << "," << start.z << "," << end.x << "," << end.y << "," << end.z
        << ",1,1,1,1,1,1," << kind << "," << id << "\n";
    return out.str();
}

// The records must bring their own line ends, so that "[END]" starts a new line.
std::string Block(const std::string& name, const std::string& records)
{
    return "[" + name + "]\n" + records + "[END]\n";
}

// One load with everything it can change. A test constructs it and then only inspects the members;
// startCounter plays the part of texture slots taken before this file was loaded.
struct Loaded {
    Model model;
    RecordingLoadHost host;
    // Zeroed before the load, so an entry that is still 0 afterwards was given no texture.
    unsigned int table[kTextureTableSize] = {};
    int counter = 0;
    bool result = false;

    Loaded(const std::string& path, int startCounter = 0) : counter(startCounter)
    {
        result = model.Load(wxString::FromUTF8(path), table, counter, host);
    }
    // Looks an object up by its id, not by its index. A missing id fails the test and yields a
    // shared empty object, so the caller still has a valid reference to go on with.
    const ModelObject& Object(int id)
    {
        for (const auto& object : model.objects) {
            if (object->id == id) {
                return *object;
            }
        }
        ADD_FAILURE() << "no object " << id;
        static const ModelObject none;
        return none;
    }
};

// The bounding sphere and the gun mounts as text.
std::string Markers(const Model& model)
{
    // A stream prints six significant digits by default, which hides float rounding: a direction
    // of 0.6f shows as 0.6.
    std::ostringstream out;
    out << "sphere " << model.sphereRadius << " at " << model.sphereCentre.x << "," << model.sphereCentre.y << ","
        << model.sphereCentre.z << "\n";
    for (int i = 0; i < model.gunMountCount; ++i) {
        const GunMount& g = model.gunMounts[i];
        out << "gun " << g.position.x << "," << g.position.y << "," << g.position.z << " -> " << g.direction.x << ","
            << g.direction.y << "," << g.direction.z << "\n";
    }
    return out.str();
}

// Everything a load produces, in one comparable text.
std::string Describe(const Model& model)
{
    std::ostringstream out;
    for (const auto& object : model.objects) {
        out << "object " << object->id << ":";
        for (const auto& t : object->triangles) {
            // Three values are enough to tell the test triangles apart: Triangle(2, 0, 10) gives
            // "[10 2 tex 0]", from the x of the first vertex, the y of the third and the texture.
            out << " [" << t->v[0].position.x << " " << t->v[2].position.y << " tex " << t->textureIndex << "]";
        }
        out << "\n";
    }
    out << "parts " << model.partCount << "\n" << Markers(model);
    return out.str();
}

// Expects text whose lines end in a bare '\n'; a text that already has "\r\n" would get its '\r'
// twice.
std::string WithLineEnds(const std::string& text, const std::string& end)
{
    std::string out;
    for (char c : text) {
        out += c == '\n' ? end : std::string(1, c);
    }
    return out;
}

// Little-endian code units of the given width, after a byte-order mark.
std::string LittleEndianWithBom(const std::string& ascii, size_t unitBytes)
{
    // The mark fills one whole unit: FF FE for two bytes, FF FE 00 00 for four. An ASCII character
    // is its own byte followed by zeros, so 'v' in four bytes is 76 00 00 00. The width must be at
    // least 2, or the subtraction wraps round.
    std::string out = "\xFF\xFE" + std::string(unitBytes - 2, '\0');
    for (char c : ascii) {
        out += c;
        out += std::string(unitBytes - 1, '\0');
    }
    return out;
}

// Holds one of each thing the loader knows: two pictures, a sphere (id 600), a gun mount (id 700),
// the objects 1 and 2 and the first part (id 500). It is built from kHeader during static
// initialisation, so it must stay below it in the same file.
const std::string kUsualFile = kHeader + Block("TEXTURES", "hull.png\nwing.png\n") +
                               Block("LINES", Line({1, 2, 3}, {5, 2, 3}, 0, 600) + Line({0, 0, 1}, {0, 0, 3}, 0, 700)) +
                               Block("TRIANGLES", Triangle(1, 2, 0) + Triangle(2, 0, 10) + Triangle(500, 1, 20));

}  // namespace

TEST(KzmLoader, LoadsTheUsualFileIntoObjectsMarkersAndTextures)
{
    TempDir dir;
    Loaded loaded(dir.Write("ship.kzm", kUsualFile));
    ASSERT_TRUE(loaded.result);
    // The radius is the distance between the sphere record's points, (1,2,3) to (5,2,3), which is
    // 4. The gun's points are 2 apart, and its direction is scaled to length 1.
    EXPECT_EQ(Describe(loaded.model), "object 1: [0 2 tex 2]\nobject 2: [10 2 tex 0]\nobject 500: [20 2 tex 1]\n"
                                      "parts 1\nsphere 4 at 1,2,3\ngun 0,0,1 -> 0,0,1\n");
    EXPECT_EQ(loaded.model.body, &loaded.Object(1));
    EXPECT_EQ(loaded.model.transparentBody, &loaded.Object(2));
    EXPECT_EQ(loaded.model.parts[0], &loaded.Object(500));
    ASSERT_EQ(loaded.host.pictures.size(), 2u);
    EXPECT_EQ(loaded.host.pictures[0], wxString::FromUTF8(dir.File("hull.png")));
    // Slot 0 stands for "no texture", so from a counter of 0 the two pictures take slots 1 and 2
    // and the counter ends on the last one used. The recording host hands out texture names from
    // 1001 on.
    EXPECT_EQ(loaded.counter, 2);
    EXPECT_EQ(loaded.table[1], 1001u);
    EXPECT_EQ(loaded.table[2], 1002u);
    EXPECT_TRUE(loaded.host.problemLines.empty());

    // The whole triangle is kept, regrouped per vertex.
    const ModelTriangle& t = *loaded.model.body->triangles[0];
    EXPECT_EQ(t.v[1].position.x, 1.0f);
    EXPECT_EQ(t.v[2].colour.y, 0.25f);
    EXPECT_EQ(t.v[2].normal.z, 1.0f);
    // The coordinates stay one flat array, two numbers per vertex: entries 4 and 5 are the u,v of
    // the third.
    EXPECT_EQ(t.texCoords[4], 1.0f);
    EXPECT_EQ(t.texCoords[5], 1.0f);
}

TEST(KzmLoader, EncodingsAndLineEndsLoadTheSame)
{
    TempDir dir;
    // The temporary load lives until the end of this statement, which is long enough because
    // Describe returns a string of its own.
    const std::string expected = Describe(Loaded(dir.Write("lf.kzm", kUsualFile)).model);
    const std::pair<const char*, std::string> files[] = {
        {"crlf.kzm", WithLineEnds(kUsualFile, "\r\n")},
        {"cr.kzm", WithLineEnds(kUsualFile, "\r")},
        {"utf8bom.kzm", "\xEF\xBB\xBF" + kUsualFile},
        {"utf16.kzm", LittleEndianWithBom(WithLineEnds(kUsualFile, "\r\n"), 2)},
        {"utf32.kzm", LittleEndianWithBom(kUsualFile, 4)},
        {"noend.kzm", kUsualFile.substr(0, kUsualFile.size() - 1)},  // no line end after the last "[END]"
    };
    for (const auto& [name, bytes] : files) {
        Loaded loaded(dir.Write(name, bytes));
        EXPECT_TRUE(loaded.result) << name;
        EXPECT_EQ(Describe(loaded.model), expected) << name;
        // Describe leaves the pictures out, so they are counted separately.
        EXPECT_EQ(loaded.host.pictures.size(), 2u) << name;
    }
}

TEST(KzmLoader, BlockOrderDoesNotMatter)
{
    TempDir dir;
    // The triangles name textures 2 and 1 before the block that lists them, so whether those
    // pictures exist can only be settled after the rest of the file is read.
    const std::string reversed =
        kHeader + Block("TRIANGLES", Triangle(1, 2, 0) + Triangle(2, 0, 10) + Triangle(500, 1, 20)) +
        Block("LINES", Line({1, 2, 3}, {5, 2, 3}, 0, 600) + Line({0, 0, 1}, {0, 0, 3}, 0, 700)) +
        Block("TEXTURES", "hull.png\nwing.png\n");
    Loaded usual(dir.Write("usual.kzm", kUsualFile));
    Loaded loaded(dir.Write("reversed.kzm", reversed));
    EXPECT_EQ(Describe(loaded.model), Describe(usual.model));
    // The paths are equal only because both files lie in the same directory: a picture's path
    // starts with that of its model file.
    EXPECT_EQ(loaded.host.pictures, usual.host.pictures);
}

TEST(KzmLoader, TextureNumbersContinueAfterTheTableCounterAndAcrossBlocks)
{
    TempDir dir;
    const std::string file = kHeader + Block("TEXTURES", "a.png\n") +
                             Block("TRIANGLES", Triangle(1, 2) + Triangle(1, 3) + Triangle(1, 0)) +
                             Block("TEXTURES", "b.png\n\n");
    // Slots 1 and 2 count as taken, so "a.png" gets 3, "b.png" 4 and the empty name 5. A
    // triangle's number in the file is moved by the same 2: texture 2 becomes 4 and 3 becomes 5,
    // while 0 stays 0, untextured.
    Loaded loaded(dir.Write("m.kzm", file), 2);
    EXPECT_EQ(loaded.counter, 5);
    EXPECT_EQ(loaded.table[3], 1001u);
    EXPECT_EQ(loaded.table[5], 1003u);
    ASSERT_EQ(loaded.host.pictures.size(), 3u);
    EXPECT_EQ(loaded.host.pictures[2], wxString::FromUTF8(dir.String() + "/"));  // an empty line still counts
    const auto& triangles = loaded.model.body->triangles;
    ASSERT_EQ(triangles.size(), 3u);
    EXPECT_EQ(triangles[0]->textureIndex, 4);
    EXPECT_EQ(triangles[1]->textureIndex, 5);
    EXPECT_EQ(triangles[2]->textureIndex, 0);
}

// No path is as long as PATH_MAX: a longer name is not handed on (its copies would cost megabytes each), but
// keeps its number, so the pictures after it keep theirs.
TEST(KzmLoader, APictureNameLongerThanAnyPathTakesItsNumberUntextured)
{
    TempDir dir;
    // PATH_MAX includes the terminating null, so a name of PATH_MAX - 1 characters is the longest
    // that is still handed on.
    const std::string longest(PATH_MAX - 1, 'a');
    const std::string tooLong(PATH_MAX, 'b');
    const std::string file = kHeader + Block("TEXTURES", tooLong + "\n" + longest + "\n") +
                             Block("TRIANGLES", Triangle(1, 1) + Triangle(1, 2));
    Loaded loaded(dir.Write("m.kzm", file));
    EXPECT_EQ(loaded.counter, 2);
    // The name that is too long uses up slot 1 but leaves its entry 0. The next picture is the
    // first the host sees, hence 1001 in slot 2.
    EXPECT_EQ(loaded.table[1], 0u);
    EXPECT_EQ(loaded.table[2], 1001u);
    ASSERT_EQ(loaded.host.pictures.size(), 1u);
    EXPECT_EQ(loaded.host.pictures[0], wxString::FromUTF8(dir.String() + "/" + longest));
    ASSERT_EQ(loaded.host.problems.size(), 1u);
    EXPECT_EQ(loaded.host.problems[0], "6: a picture name of " + std::to_string(PATH_MAX) +
                                           " characters, longer than any path: drawn untextured");
    const auto& triangles = loaded.model.body->triangles;
    ASSERT_EQ(triangles.size(), 2u);
    // The triangle keeps its number; it is drawn untextured because entry 1 of the table is 0. The
    // single problem above shows that the triangle is not reported on top of the picture.
    EXPECT_EQ(triangles[0]->textureIndex, 1);
    EXPECT_EQ(triangles[1]->textureIndex, 2);
}

TEST(KzmLoader, TextureNumbersThatNameNoLoadedPictureDrawUntextured)
{
    TempDir dir;
    std::string pictures;
    // Six more than the 99 slots that remain beside slot 0.
    for (int i = 1; i <= 105; ++i) {
        pictures += "p" + std::to_string(i) + ".png\n";
    }
    // The numbers cover the last picture with a slot (99), one listed without room (100), the
    // first past the list (106), a negative one and the largest int, where adding a slot offset
    // before checking the range would overflow.
    const std::string file = kHeader + Block("TEXTURES", pictures) +
                             Block("TRIANGLES", Triangle(1, 99) + Triangle(1, 100) + Triangle(1, 106) +
                                                    Triangle(1, -1) + Triangle(1, 2147483647));
    Loaded loaded(dir.Write("m.kzm", file));
    EXPECT_EQ(loaded.counter, kTextureTableSize - 1);
    EXPECT_EQ(loaded.host.pictures.size(), 99u);
    EXPECT_EQ(loaded.table[0], 0u);
    std::vector<int> indices;
    for (const auto& t : loaded.model.body->triangles) {
        indices.push_back(t->textureIndex);
    }
    EXPECT_EQ(indices, (std::vector<int>{99, 0, 0, 0, 0}));
    // Six pictures without room, four triangles without a picture.
    EXPECT_EQ(loaded.host.problemLines.size(), 10u);
    // One past the file's pictures is no picture of the file, not one without room.
    const auto names = [&loaded](const std::string& text) {
        // Searches inside each problem, since the text is preceded by a line number.
        return std::any_of(loaded.host.problems.begin(), loaded.host.problems.end(),
                           [&text](const std::string& problem) { return problem.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(names("texture 106 names no picture of this file"));
    EXPECT_TRUE(names("texture -1 names no picture of this file"));

    // With the counter already on the last slot not one picture fits, so even texture 99, which
    // loaded above, falls back to 0.
    Loaded full(dir.Write("m.kzm", file), kTextureTableSize - 1);
    EXPECT_EQ(full.counter, kTextureTableSize - 1);
    EXPECT_TRUE(full.host.pictures.empty());
    EXPECT_EQ(full.model.body->triangles[0]->textureIndex, 0);
}

TEST(KzmLoader, PartIdsFillTheCollisionSlotsOfTheLastTriangleBlock)
{
    TempDir dir;
    struct Case {
        const char* name;
        std::string triangles;
        int partCount;
        bool problem;
    };
    // The count is the highest id that has a slot, less 499: 503 gives 4 and 519 gives 20,
    // whatever the order and the gaps. Ids 520 and 599 are parts without a slot, so they are
    // reported and do not raise the count. 499 and 600 lie outside the part ids and cause no
    // problem. In "last block decides" the second block alone counts, so 501 gives 2 although 505
    // came before.
    const Case cases[] = {
        {"gap", Block("TRIANGLES", Triangle(500) + Triangle(503)), 4, false},
        {"highest first", Block("TRIANGLES", Triangle(503) + Triangle(500)), 4, false},
        {"last block decides", Block("TRIANGLES", Triangle(505)) + Block("TRIANGLES", Triangle(501)), 2, false},
        {"highest slot", Block("TRIANGLES", Triangle(519)), 20, false},
        {"beyond the slots", Block("TRIANGLES", Triangle(500) + Triangle(599) + Triangle(520)), 1, true},
        {"not a part", Block("TRIANGLES", Triangle(499) + Triangle(600)), 0, false},
    };
    for (const Case& test : cases) {
        Loaded loaded(dir.Write("m.kzm", kHeader + test.triangles));
        EXPECT_EQ(loaded.model.partCount, test.partCount) << test.name;
        for (int i = 0; i < kMaxPartSlots; ++i) {
            // Slots below the count must be filled and the others null, including those an earlier
            // block had set. The assertion stops the test before the next check reads through a
            // null slot.
            ASSERT_EQ(loaded.model.parts[i] != nullptr, i < test.partCount) << test.name << " slot " << i;
            if (i < test.partCount) {
                EXPECT_EQ(loaded.model.parts[i]->id, 500 + i) << test.name;
            }
        }
        EXPECT_EQ(!loaded.host.problemLines.empty(), test.problem) << test.name;
    }
    Loaded gap(dir.Write("gap.kzm", kHeader + cases[0].triangles));
    // The file has no triangles for 501 and 502; their slots hold empty objects, so code that
    // walks the slots up to the count meets no null.
    EXPECT_TRUE(gap.model.parts[1]->triangles.empty());
    EXPECT_TRUE(gap.model.parts[2]->triangles.empty());
    EXPECT_EQ(gap.model.parts[3]->triangles.size(), 1u);
    Loaded beyond(dir.Write("beyond.kzm", kHeader + cases[4].triangles));
    EXPECT_EQ(beyond.Object(599).triangles.size(), 1u);  // kept, though not hit-tested
}

TEST(KzmLoader, MarkerRecordsSetTheSphereAndUpToFourGunMounts)
{
    TempDir dir;
    const float inf = INFINITY;
    struct Case {
        const char* name;
        std::string lines;
        std::string expected;
        size_t problems;
    };
    // Only kind 0 makes a marker. A refused record leaves the earlier sphere alone and takes no
    // gun slot, so the mount after "coincident points" comes first. For "unit direction" the
    // points differ by (0,3,4), length 5, which gives 0,0.6,0.8. In "huge but finite" the
    // difference is 6e38, beyond the largest float of about 3.4e38, so the direction comes out
    // right only if it is worked out in a wider type. The fifth mount is dropped and reported.
    const Case cases[] = {
        {"second sphere wins", Line({1, 1, 1}, {2, 1, 1}, 0, 600) + Line({0, 0, 0}, {7, 0, 0}, 0, 600),
         "sphere 7 at 0,0,0\n", 0},
        {"kind 1 is no marker", Line({0, 0, 0}, {7, 0, 0}, 0, 600) + Line({1, 1, 1}, {2, 1, 1}, 1, 600) +
                                    Line({0, 0, 0}, {0, 3, 0}, 1, 700),
         "sphere 7 at 0,0,0\n", 0},
        {"sphere not finite", Line({0, 0, 0}, {7, 0, 0}, 0, 600) + Line({0, 0, 0}, {inf, 0, 0}, 0, 600),
         "sphere 7 at 0,0,0\n", 1},
        {"unit direction", Line({1, 2, 3}, {1, 5, 7}, 0, 700), "sphere 0 at 0,0,0\ngun 1,2,3 -> 0,0.6,0.8\n", 0},
        {"coincident points", Line({1, 2, 3}, {1, 2, 3}, 0, 700) + Line({0, 0, 0}, {-2, 0, 0}, 0, 700),
         "sphere 0 at 0,0,0\ngun 0,0,0 -> -1,0,0\n", 1},
        {"not finite", Line({inf, 0, 0}, {0, 0, 0}, 0, 700) + Line({0, 0, 0}, {0, 0, -inf}, 0, 700),
         "sphere 0 at 0,0,0\n", 2},
        {"huge but finite", Line({-3e38f, 0, 0}, {3e38f, 0, 0}, 0, 700), "sphere 0 at 0,0,0\ngun -3e+38,0,0 -> 1,0,0\n",
         0},
        {"five mounts", Line({0, 0, 0}, {1, 0, 0}, 0, 700) + Line({1, 0, 0}, {1, 1, 0}, 0, 700) +
                            Line({2, 0, 0}, {2, 0, 1}, 0, 700) + Line({3, 0, 0}, {2, 0, 0}, 0, 700) +
                            Line({4, 0, 0}, {4, 9, 0}, 0, 700),
         "sphere 0 at 0,0,0\ngun 0,0,0 -> 1,0,0\ngun 1,0,0 -> 0,1,0\ngun 2,0,0 -> 0,0,1\ngun 3,0,0 -> -1,0,0\n", 1},
    };
    for (const Case& test : cases) {
        Loaded loaded(dir.Write("m.kzm", kHeader + Block("LINES", test.lines)));
        EXPECT_EQ(Markers(loaded.model), test.expected) << test.name;
        // Counts the refused records: "not finite" has a bad start point in one and a bad end
        // point in the other, so 2.
        EXPECT_EQ(loaded.host.problemLines.size(), test.problems) << test.name;
    }
}

TEST(KzmLoader, GunMountsAccumulateOverLineBlocks)
{
    TempDir dir;
    // The second block's mount must land at index 1 behind the first one. Part slots work the
    // other way: there the last block replaces what came before.
    const std::string file = kHeader + Block("LINES", Line({0, 0, 0}, {1, 0, 0}, 0, 700)) +
                             Block("LINES", Line({0, 0, 0}, {0, 1, 0}, 0, 700));
    Loaded loaded(dir.Write("m.kzm", file));
    EXPECT_EQ(loaded.model.GetGunMountCount(), 2);
    EXPECT_EQ(loaded.model.GetGunMounts()[1].direction.y, 1.0f);
    // The unused member must hold a defined value and not whatever was in memory.
    EXPECT_EQ(loaded.model.GetGunMounts()[1].spare, 0.0f);
}

TEST(KzmLoader, ShortRecordsReuseThePreviousRecordsValues)
{
    TempDir dir;
    // One set of field values is carried from record to record, and from the line block into the
    // triangle block. A record overwrites only the fields it reaches, so the rest, the id among
    // them, keep their last values.
    const std::string file =
        kHeader + Block("LINES", Line({0, 0, 0}, {1, 0, 0}, 0, 700)) +
        Block("TRIANGLES", "5,6,7\n" +  // the id is the line record's: object 700
                               Triangle(3, 1, 40) + "8.5 ,9,9\n" +  // a blank before a comma ends the record
                               "8.5, 9,9\n" +                       // a blank after a comma does not
                               "[END] \n" +                         // no end of block: a record with no fields
                               Triangle(3, 0, 50).substr(0, 6) + "\n") +
        Block("TEXTURES", "t.png\n");
    Loaded loaded(dir.Write("m.kzm", file));
    ASSERT_EQ(loaded.Object(700).triangles.size(), 1u);
    const ModelTriangle& first = *loaded.Object(700).triangles[0];
    EXPECT_EQ(first.v[0].position.x, 5.0f);
    EXPECT_EQ(first.v[0].position.z, 7.0f);
    EXPECT_EQ(first.v[0].colour.x, 1.0f);  // the working triangle starts white
    // No position had been read before this record, so the vertices it does not reach are still at
    // zero.
    EXPECT_EQ(first.v[1].position.x, 0.0f);

    const auto& triangles = loaded.Object(3).triangles;
    ASSERT_EQ(triangles.size(), 5u);
    EXPECT_EQ(triangles[1]->v[0].position.x, 8.5f);
    EXPECT_EQ(triangles[1]->v[0].position.y, 0.0f);  // from the previous record
    EXPECT_EQ(triangles[2]->v[0].position.y, 9.0f);
    EXPECT_EQ(triangles[2]->v[0].position.z, 9.0f);
    // Set two records earlier by Triangle(3, 1, 40), as 40 + 1; neither short record gets as far
    // as the second vertex.
    EXPECT_EQ(triangles[2]->v[1].position.x, 41.0f);
    EXPECT_EQ(triangles[3]->v[0].position.x, 8.5f);   // "[END] " repeats the previous record
    // The cut record is "50,0,0". It sets the first position only and takes texture 1 and id 3
    // from before, not the texture 0 it was built with.
    EXPECT_EQ(triangles[4]->v[0].position.x, 50.0f);  // the block went on after "[END] "
    for (const auto& t : triangles) {
        EXPECT_EQ(t->textureIndex, 1);  // the file's texture number is reused, not the table index
    }
    EXPECT_EQ(loaded.host.problemLines, (std::vector<int>{9, 11, 12, 13, 14}));
}

// Empty lines are records too; the bound counts line and triangle records together, across blocks.
TEST(KzmLoader, RecordsPastTheBoundAreNotReadAndTheFirstIsReportedOnce)
{
    TempDir dir;
    const long long lines = 3;
    const std::string gun = Line({0, 0, 0}, {0, 0, 1}, 0, 700);
    for (const long long extra : {0LL, 1LL, 5LL}) {
        const long long triangles = kMaxModelRecords - lines + extra;
        // Each empty line repeats the first triangle at a cost of one byte, so the triangles of
        // object 1 count the records that were read.
        const std::string file = kHeader + Block("LINES", gun + gun + gun) +
                                 Block("TRIANGLES", Triangle(1) + std::string(size_t(triangles - 1), '\n'));
        Loaded loaded(dir.Write("m.kzm", file));
        EXPECT_EQ(loaded.model.gunMountCount, lines) << extra;
        EXPECT_EQ(loaded.Object(1).triangles.size(), size_t(triangles - extra)) << extra;
        // After the header, "[LINES]", the line records, "[END]", "[TRIANGLES]" and the triangles that are read.
        const long long firstNotRead =
            std::count(kHeader.begin(), kHeader.end(), '\n') + 1 + lines + 2 + (triangles - extra) + 1;
        // With a bound of M, M - 3 triangles are read after ten other lines, so the first record
        // not read is on line M + 8.
        const std::string report = std::to_string(firstNotRead) + ": more than " + std::to_string(kMaxModelRecords) +
                                   " records: this one and the ones after it are not read";
        // Looks for the exact text, because other problems may be listed beside it. Five records
        // too many must still give one report.
        EXPECT_EQ(std::count(loaded.host.problems.begin(), loaded.host.problems.end(), report), extra > 0 ? 1 : 0)
            << extra;
    }
}

// Each stray block start is a problem: past the listed ones, one line of the whole file counts the rest.
TEST(KzmLoader, ProblemsPastTheListedOnesAreCountedInOneLine)
{
    TempDir dir;
    for (const long long extra : {0LL, 1LL, 5LL}) {
        std::string stray;
        // The first round stops exactly at the limit, where no summary line may appear.
        for (long long k = 0; k < kMaxListedProblems + extra; ++k) {
            stray += "[x\n";
        }
        Loaded loaded(dir.Write("m.kzm", kHeader + stray));
        const size_t listed = size_t(kMaxListedProblems);
        ASSERT_EQ(loaded.host.problems.size(), listed + (extra > 0 ? 1 : 0)) << extra;
        EXPECT_EQ(loaded.host.problemLines[listed - 1], 4 + kMaxListedProblems) << extra;
        if (extra > 0) {
            EXPECT_EQ(loaded.host.problems.back(),
                      "0: " + std::to_string(extra) + " more problems on later lines are not listed");
        }
    }
}

// The largest file that is read, and a byte more.
TEST(KzmLoader, AFileOfTheSizeBoundLoadsAndOneByteMoreDoesNot)
{
    TempDir dir;
    for (const long long extra : {0LL, 1LL}) {
        const size_t size = size_t(kMaxModelFileBytes + extra);
        // Line ends after the last "[END]" pad the file to an exact size without adding blocks or
        // records.
        Loaded loaded(dir.Write("m.kzm", kUsualFile + std::string(size - kUsualFile.size(), '\n')));
        EXPECT_EQ(loaded.result, extra == 0) << extra;
        // A file over the bound is reported in the same way as one that cannot be opened.
        EXPECT_EQ(loaded.host.openFailures.size(), size_t(extra)) << extra;
    }
}

TEST(KzmLoader, TrianglesWithNumbersThatAreNotFiniteAreSkipped)
{
    TempDir dir;
    // Each copy starts with "0" as its first x, the one character that the first three
    // replacements swap.
    std::string bad[] = {Triangle(1), Triangle(1), Triangle(1), Triangle(1)};
    bad[0].replace(0, 1, "nan");
    bad[1].replace(0, 1, "-inf");
    // A finite decimal, but too large for a float, so it turns infinite when it is read.
    bad[2].replace(0, 1, "1e39");
    // The first "0.25" is the green of the first vertex: colours are checked as well as positions.
    bad[3].replace(bad[3].find("0.25"), 4, "infinity");
    const std::string file =
        kHeader + Block("TRIANGLES", Triangle(1) + bad[0] + bad[1] + bad[2] + bad[3] + Triangle(1, 0, 3));
    Loaded loaded(dir.Write("m.kzm", file));
    ASSERT_EQ(loaded.model.body->triangles.size(), 2u);
    EXPECT_EQ(loaded.model.body->triangles[1]->v[0].position.x, 3.0f);
    EXPECT_EQ(loaded.host.problemLines, (std::vector<int>{7, 8, 9, 10}));
}

TEST(KzmLoader, OtherVersionsLoadAsTwoEmptyObjects)
{
    TempDir dir;
    for (const char* version : {"ver3data=2", "ver3data=3.5", "ver3data=nan", "ver3data= 4"}) {
        // Replaces only the first line. The pictures, markers and triangles are still in the file,
        // so the empty result below comes from the version alone.
        Loaded loaded(dir.Write("m.kzm", std::string(version) + "\n" + kUsualFile.substr(kUsualFile.find('\n') + 1)));
        EXPECT_TRUE(loaded.result) << version;
        // Such a file still counts as loaded: objects 1 and 2 exist without triangles, and no
        // failure is reported.
        EXPECT_EQ(Describe(loaded.model), "object 1:\nobject 2:\nparts 0\nsphere 0 at 0,0,0\n") << version;
        EXPECT_TRUE(loaded.host.pictures.empty()) << version;
        EXPECT_TRUE(loaded.host.openFailures.empty()) << version;
        EXPECT_EQ(loaded.counter, 0) << version;
    }
    // The number is read as a float up to the first character that does not fit, after optional
    // blanks. Trailing text and other spellings of 3 are therefore accepted, while 3.5 above is
    // not cut down to 3.
    for (const char* version : {"ver3data=3", "ver3data=3.0", "ver3data= 3.000000garbage", "ver3data=+3e0"}) {
        Loaded loaded(dir.Write("m.kzm", std::string(version) + "\n" + kUsualFile.substr(kUsualFile.find('\n') + 1)));
        EXPECT_EQ(loaded.counter, 2) << version;
    }
}

TEST(KzmLoader, UnreadableFilesAreReportedAndLeaveTheModelEmpty)
{
    TempDir dir;
    struct Case {
        const char* name;
        std::string path;
    };
    // The literal with a null inside needs its length of 12, or the string would end after "ver3".
    // The UTF-16 case drops the first two bytes, which are the mark. The oversized file has to
    // stay last, because the next statement finds it by position.
    const Case cases[] = {
        {"missing", dir.File("missing.kzm")},
        {"directory", dir.String()},
        {"empty", dir.Write("empty.kzm", "")},
        {"garbage first line", dir.Write("garbage.kzm", "hello\n" + kUsualFile)},
        {"indented version", dir.Write("indented.kzm", " " + kUsualFile)},
        {"nul in the version", dir.Write("nul.kzm", std::string("ver3\0data=3\n", 12))},
        {"utf-16 without byte-order mark", dir.Write("nobom.kzm", LittleEndianWithBom(kUsualFile, 2).substr(2))},
        {"over the size bound", dir.Write("huge.kzm", kUsualFile)},
    };
    std::filesystem::resize_file(cases[std::size(cases) - 1].path, kMaxModelFileBytes + 1);  // sparse
    for (const Case& test : cases) {
        // A start value other than 0 shows that a failed load leaves the counter as it was and
        // does not reset it.
        Loaded loaded(test.path, 7);
        EXPECT_FALSE(loaded.result) << test.name;
        // Compares the whole list, so a failure reported twice would be caught too.
        EXPECT_EQ(loaded.host.openFailures, std::vector<wxString>{wxString::FromUTF8(test.path)}) << test.name;
        EXPECT_TRUE(loaded.model.objects.empty()) << test.name;
        EXPECT_EQ(loaded.model.body, nullptr) << test.name;
        EXPECT_EQ(loaded.counter, 7) << test.name;
    }
}

TEST(KzmLoader, NulCharactersEndARecord)
{
    TempDir dir;
    std::string record = Triangle(1, 0, 3);
    record[1] = '\0';  // "3\0..." reads one field
    Loaded loaded(dir.Write("m.kzm", kHeader + Block("TRIANGLES", Triangle(2, 0, 1) + record)));
    ASSERT_EQ(loaded.Object(2).triangles.size(), 2u);
    EXPECT_EQ(loaded.Object(2).triangles[1]->v[0].position.x, 3.0f);
    // Only x is read, so the second vertex is the previous triangle's, at 1 + 1. The id is reused
    // as well, which puts the record into object 2 although its own text says 1.
    EXPECT_EQ(loaded.Object(2).triangles[1]->v[1].position.x, 2.0f);
}

TEST(KzmLoader, FindOrAddObjectKeepsOrderOfFirstAppearance)
{
    Model model;
    // Returns the position in the object list, not the id: 9 comes first and gets 0, and asking
    // again adds nothing.
    EXPECT_EQ(model.FindOrAddObject(9), 0);
    EXPECT_EQ(model.FindOrAddObject(4), 1);
    EXPECT_EQ(model.FindOrAddObject(9), 0);
    // A new object starts with these flags.
    EXPECT_EQ(model.objects[1]->flags, 7);
    ModelTriangle t;
    t.textureIndex = 3;
    model.AddTriangle(t, 4);
    // Id 5 is unknown so far, so adding a triangle to it appends the object first.
    model.AddTriangle(t, 5);
    ASSERT_EQ(model.objects.size(), 3u);
    EXPECT_EQ(model.objects[1]->triangles[0]->textureIndex, 3);
    EXPECT_EQ(model.objects[2]->id, 5);

    // Objects that tests and benches append themselves are found too.
    model.objects.push_back(std::make_unique<ModelObject>());
    model.objects.back()->id = 6;
    EXPECT_EQ(model.FindOrAddObject(6), 3);
    EXPECT_EQ(model.FindOrAddObject(9), 0);
    model.objects.clear();
    // Index 0 must now belong to a fresh object. A lookup that trusted positions remembered from
    // before the clear would point into an empty list.
    EXPECT_EQ(model.FindOrAddObject(9), 0);
    EXPECT_EQ(model.objects.size(), 1u);
}
