// broken_scene_test.cpp -- the real game started on broken copies of the bundled scene: the boxes the player
// sees, then a few seconds of play, and never a crash, a hang or a value that is not a number
#include "model/scene_files.h"
#include "app/tu_t_form.h"
#include "dialogs/config_store.h"
#include "tests/gui/game_session.h"
#include "tools/harness/message_box_catcher.h"
#include "tools/harness/round_start.h"
#include "tools/scenegen/bundled_tuning.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Equality covers both texts, so comparing two vectors of boxes checks their number, order and
// wording at once.
struct Box {
    std::string caption;
    std::string message;
    bool operator==(const Box& other) const { return caption == other.caption && message == other.message; }
};

// GoogleTest prints a Box through this when a comparison fails; without it the report would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "\"" << box.caption << "\": \"" << box.message << "\"";
}

// Both boxes carry the same message, so the caption alone tells a parameter file that was not
// found from a fatal error.
const Box kParamNotFound{"param.txt not found", "Open failed"};
const Box kFatalError{"Fatal error", "Open failed"};

// The boxes a catcher answered, as the cases name them: error boxes only, any other kind fails the test.
std::vector<Box> ErrorBoxes(const MessageBoxCatcher& boxes)
{
    std::vector<Box> shown;
    for (const CaughtBox& box : boxes.Boxes()) {
        shown.push_back({box.caption.utf8_string(), box.message.utf8_string()});
        // The style is a set of flags, hence the bit test. A box of another kind fails the test
        // but still goes into the list.
        EXPECT_TRUE(box.style & wxICON_ERROR) << shown.back();
    }
    return shown;
}

// The scene directory of one case: a copy of the bundled scene that the case then breaks.
class SceneFiles {
public:
    // Keeps just the path of the scene directory. The copy is complete once the constructor
    // returns, so a case can change one file and leave the rest intact.
    explicit SceneFiles(const TestScene& scene) : m_dir(scene.Path().utf8_string())
    {
        CopyBundledSceneWithItsTuning(scene);
    }

    fs::path Path(const std::string& name) const { return m_dir / name; }

    std::string Read(const std::string& name) const
    {
        // Binary mode keeps NUL bytes and line ends as they are. A missing file reads as an empty
        // string.
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream is flushed and closed at the end of this statement, so a read that
        // follows sees the whole file.
        std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    // Reads the whole file and writes it back longer. Text added after a last line without a line
    // end would continue that line.
    void Append(const std::string& name, const std::string& text) const { Write(name, Read(name) + text); }
    void Remove(const std::string& name) const { fs::remove(Path(name)); }

    // Replaces line `index` (from 0) of a text file; the other lines and their ends stay.
    void ReplaceLine(const std::string& name, size_t index, const std::string& line) const
    {
        std::string text = Read(name);
        size_t start = 0;
        for (size_t i = 0; i < index; ++i) {
            // For index 2 this steps past two line ends and stops at the third line. The file
            // needs at least index line ends: find would otherwise give npos, and npos + 1 wraps
            // to 0, the top of the file.
            start = text.find('\n', start) + 1;
        }
        // The line end itself is left out of the replaced range. A last line without one is
        // replaced up to the end of the text.
        const size_t end = text.find('\n', start);
        Write(name, text.replace(start, end == std::string::npos ? std::string::npos : end - start, line));
    }

    // The configuration names this path as the scene directory instead of the copy.
    void NameAsScene(const fs::path& path) const { wxConfigBase::Get()->Write(kScenePathKey, wxString(path.string())); }

    // Writes a plain grey JPEG whatever the extension of the name. A failed assertion leaves this
    // function but not the test that called it.
    void WritePicture(const std::string& name, int width, int height) const
    {
        wxImage picture(width, height);
        picture.SetRGB(wxRect(0, 0, width, height), 128, 128, 128);
        ASSERT_TRUE(picture.SaveFile(Path(name).string(), wxBITMAP_TYPE_JPEG));
    }

private:
    fs::path m_dir;
};

std::string Garbage(size_t size)
{
    // The size is also the seed, so a given size yields the same bytes in each run and a failure
    // can be repeated.
    std::mt19937 random(size);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

// UTF-16 little-endian without a byte-order mark; the scene files are ASCII.
std::string Utf16WithoutMark(const std::string& ascii)
{
    // "AB" becomes the four bytes A, 0, B, 0.
    std::string wide;
    for (char c : ascii) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// Calls record with 0 up to count - 1 and ends each result with a line end: a count of 2 gives
// record(0), a line end, record(1), a line end. A count of 0 gives an empty string.
std::string RecordsOf(int count, const std::function<std::string(int)>& record)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += record(i) + "\n";
    }
    return text;
}

// One record for a [TRIANGLES] section. The records differ in their last field alone, so a batch
// of them shares one geometry and varies just the id.
std::string Triangle(int objectId)
{
    return "0,0,0,1,0,0,0,1,0,1,1,1,1,1,1,1,1,1,0,0,1,0,0,1,0,0,1,0,0,0,1,0,0,1," + std::to_string(objectId);
}

// One row of the table that Cases builds. The function breakScene runs on a fresh copy before the
// game opens; boxes lists the expected error boxes in the order they appear, and an empty list
// means that none may show.
struct BrokenScene {
    std::string name;
    std::function<void(const SceneFiles&)> breakScene;
    std::vector<Box> boxes;
    // What else the rules say about the outcome; the game is open and has played for a few seconds.
    std::function<void(TuTForm&)> check = nullptr;
};

// Files the game can do without: missing, empty or filled with garbage, they must not bring up a
// box.
const char* const kOtherFiles[] = {kRadarPictureName, kCockpitPictureName, kMusicFileName};

// The comparison is exact. Since -0 equals 0 in floating point, an expected -0 also accepts a
// plain 0.
void ExpectParameters(TuTForm& frame, float laserVelocity, float shipMass)
{
    EXPECT_EQ(frame.GetParameters().laser_velocity, laserVelocity);
    EXPECT_EQ(frame.GetParameters().ship_mass, shipMass);
}

// Runs while the suite is being registered, before a scene exists. For that reason the cases hold
// functions that do the damage later, each on the copy belonging to its own test.
std::vector<BrokenScene> Cases()
{
    std::vector<BrokenScene> cases;
    const std::vector<Box> none;
    for (const char* model : kSceneModelFiles) {
        // The pointer is captured by value because the function is called long after this loop has
        // ended.
        cases.push_back({std::string(model) + " missing", [model](const SceneFiles& s) { s.Remove(model); },
                         {kFatalError}});
        // An empty model counts the same as a missing one: one fatal box, and the game still opens
        // and plays.
        cases.push_back({std::string(model) + " empty", [model](const SceneFiles& s) { s.Write(model, ""); },
                         {kFatalError}});
    }
    for (const char* file : kOtherFiles) {
        cases.push_back({std::string(file) + " missing", [file](const SceneFiles& s) { s.Remove(file); }, none});
        cases.push_back({std::string(file) + " empty", [file](const SceneFiles& s) { s.Write(file, ""); }, none});
        cases.push_back({std::string(file) + " binary garbage",
                         [file](const SceneFiles& s) { s.Write(file, Garbage(5000)); }, none});
    }
    // The values the game must fall back on when it gets no parameter file.
    const auto defaults = [](TuTForm& frame) { ExpectParameters(frame, 500.0f, 10.0f); };
    cases.push_back({"param.txt missing", [](const SceneFiles& s) { s.Remove("param.txt"); }, {kParamNotFound},
                     defaults});
    // Unlike a missing file, an empty one is found but holds nothing usable, so the fatal box is
    // expected in place of the not-found box.
    cases.push_back({"param.txt empty", [](const SceneFiles& s) { s.Write("param.txt", ""); }, {kFatalError}});
    cases.push_back({"param.txt binary garbage", [](const SceneFiles& s) { s.Write("param.txt", Garbage(400)); },
                     {kFatalError}});
    // Each character is followed by a NUL, so no keyword of the file stands in consecutive bytes
    // any more.
    cases.push_back({"param.txt in UTF-16 without a byte-order mark",
                     [](const SceneFiles& s) { s.Write("param.txt", Utf16WithoutMark(s.Read("param.txt"))); },
                     {kFatalError}});
    cases.push_back({"ship1.kzm in UTF-16 without a byte-order mark",
                     [](const SceneFiles& s) { s.Write("ship1.kzm", Utf16WithoutMark(s.Read("ship1.kzm"))); },
                     {kFatalError}});
    // The seed depends on the size alone, so these are the same 5000 bytes that the picture and
    // music cases write.
    cases.push_back({"ship1.kzm binary garbage", [](const SceneFiles& s) { s.Write("ship1.kzm", Garbage(5000)); },
                     {kFatalError}});
    cases.push_back({"ship1.kzm cut in the middle of a record",
                     [](const SceneFiles& s) {
                         const std::string text = s.Read("ship1.kzm");
                         // Takes the first line end at or after the middle of the text and keeps
                         // it with 19 characters of the record that follows, so the file stops
                         // inside that record and not between two.
                         const size_t middle = text.find('\n', text.size() / 2) + 20;
                         s.Write("ship1.kzm", text.substr(0, middle));
                     },
                     none});
    cases.push_back({"param.txt cut in the middle of line 7",
                     [](const SceneFiles& s) {
                         const std::string text = s.Read("param.txt");
                         // Cuts just behind the first comma after "gun_times=", which leaves the
                         // first value whole and drops the others. That is why the check can
                         // compare gun_times[0] with the bundled value.
                         s.Write("param.txt", text.substr(0, text.find(',', text.find("gun_times=")) + 1));
                     },
                     none, [](TuTForm& frame) {
                         EXPECT_EQ(frame.GetParameters().gun_times[0], BundledTuning().gun_times[0]);
                     }});
    cases.push_back({"a NUL character inside lines",
                     [](const SceneFiles& s) {
                         // The length has to be given, since a literal with a NUL would otherwise
                         // end there: 18 characters up to 450, the NUL and 99 make 21. The number
                         // must be read as 450, without the digits behind the NUL.
                         s.ReplaceLine("param.txt", 2, std::string("laser_velocity=450\0" "99", 21));
                         // The literal is split so that the 3 does not become part of the octal
                         // escape; the six bytes are "1,2,", a NUL and "3".
                         s.ReplaceLine("laser.kzm", 6, std::string("1,2,\0" "3", 6));
                     },
                     none, [](TuTForm& frame) { EXPECT_EQ(frame.GetParameters().laser_velocity, 450.0f); }});
    cases.push_back({"no line end after the last line",
                     [](const SceneFiles& s) {
                         // The bytes added to param.txt are no parameter, and those added to
                         // explode.kzm end in a complete record. Both files simply stop without a
                         // line end, which must not bring up a box.
                         s.Write("param.txt", s.Read("param.txt") + "trailing text without a line end");
                         s.Write("explode.kzm", s.Read("explode.kzm") + "[LINES]\n0,0,0,1,0,0,1,1,1,1,1,1,0,600");
                     },
                     none});
    // As many as fit under the model bound.
    cases.push_back({"400,000 lines in a model",
                     [](const SceneFiles& s) {
                         s.Append("background.kzm", "[LINES]\n" + RecordsOf(400000, [](int i) {
                                                        return std::to_string(i) + ",0,0,1,1,1,0,0,0,1,1,1,1,5";
                                                    }) + "[END]\n");
                     },
                     none});
    // Larger than any parameter file can be: counted as a file that cannot be opened.
    cases.push_back({"a million lines in param.txt",
                     [](const SceneFiles& s) { s.Append("param.txt", RecordsOf(1000000, [](int) { return "#"; })); },
                     {kParamNotFound}, defaults});
    // 1e39 is above the largest float, about 3.4e38, so laser_velocity must come out as 500. The
    // model gets the same kinds of value in its coordinates, and PlayAWhile then checks that none
    // of them has reached a ship's matrix.
    cases.push_back({"numbers beyond float range, not a number, infinite and negative zero",
                     [](const SceneFiles& s) {
                         s.ReplaceLine("param.txt", 2, "laser_velocity=1e39");
                         s.ReplaceLine("param.txt", 3, "laser_life=nan");
                         s.ReplaceLine("param.txt", 4, "laser_b=-inf");
                         s.ReplaceLine("param.txt", 7, "ship_mass=-0");
                         s.Append("ship1.kzm", "[TRIANGLES]\n1e39,nan,inf,-0,0,0,0,0,0,1,1,1,1,1,1,1,1,1,0,0,1,0,0,1,0,0,"
                                               "1,0,0,0,1,0,0,1,500\n[END]\n[LINES]\n0,0,0,nan,0,0,1,1,1,1,1,1,0,600\n"
                                               "0,0,0,inf,0,0,1,1,1,1,1,1,0,700\n[END]\n");
                     },
                     none, [](TuTForm& frame) { ExpectParameters(frame, 500.0f, -0.0f); }});
    // All 120 entries name the same picture. The load must stop filling the table in time to leave
    // at least one entry unused.
    cases.push_back({"more textures than the texture table holds",
                     [](const SceneFiles& s) {
                         s.Append("background.kzm",
                                  "[TEXTURES]\n" + RecordsOf(120, [](int) { return "sky_back.jpg"; }) + "[END]\n");
                     },
                     none,
                     [](TuTForm& frame) { EXPECT_LE(frame.GetView()->GetTextureCount(), kTextureTableSize - 1); }});
    // The ids run from 500 + 0 to 500 + 99.
    cases.push_back({"collision part ids up to 599",
                     [](const SceneFiles& s) {
                         s.Append("ship1.kzm", "[TRIANGLES]\n" + RecordsOf(100, [](int i) { return Triangle(500 + i); }) +
                                                   "[END]\n");
                     },
                     none});
    // The first record has both its points at 0,0,0, which gives no direction between them. The
    // hundred after it run from i,0,0 to i,0,-5, so the section holds 101 records.
    cases.push_back({"a hundred gun mounts, one with coincident points",
                     [](const SceneFiles& s) {
                         s.Append("ship1.kzm", "[LINES]\n0,0,0,0,0,0,1,1,1,1,1,1,0,700\n" +
                                                   RecordsOf(100, [](int i) {
                                                       return std::to_string(i) + ",0,0," + std::to_string(i) +
                                                              ",0,-5,1,1,1,1,1,1,0,700";
                                                   }) +
                                                   "[END]\n");
                     },
                     none});
    // Overwrites the companion with a picture of 3 by 2 pixels, while radar.jpg keeps its own
    // size.
    cases.push_back({"companion picture smaller than its picture",
                     [](const SceneFiles& s) { s.WritePicture("radar_alpha.jpg", 3, 2); }, none});
    // A 19-byte colour-mapped TGA without its colour map crashes the toolkit's own TGA reader.
    cases.push_back({"a picture in another format that the toolkit's reader cannot survive",
                     [](const SceneFiles& s) { s.Write("radar.jpg", std::string("\0\0\1\0\0" "9a#]c###pp.\x10" "BM", 19)); },
                     none});
    cases.push_back({"a picture that is not a picture",
                     [](const SceneFiles& s) { s.Write("cabine.jpg", "this is a text, not a picture\n"); }, none});
    // Zero is taken as it stands and not replaced by a default. The finite check after play would
    // show a division by this mass that reached a ship's matrix.
    cases.push_back({"ship_mass 0", [](const SceneFiles& s) { s.ReplaceLine("param.txt", 7, "ship_mass=0"); }, none,
                     [](TuTForm& frame) { EXPECT_EQ(frame.GetParameters().ship_mass, 0.0f); }});
    cases.push_back({"ship_mass negative", [](const SceneFiles& s) { s.ReplaceLine("param.txt", 7, "ship_mass=-10"); },
                     none, [](TuTForm& frame) { EXPECT_EQ(frame.GetParameters().ship_mass, -10.0f); }});
    // The last value is the smallest 32-bit integer, which has no positive counterpart, so code
    // that negates a mode or takes its absolute value meets its worst case here.
    cases.push_back({"negative AI modes",
                     [](const SceneFiles& s) {
                         s.ReplaceLine("param.txt", 12, "AI_pilot_tolprecision=0.0,1.0,-1");
                         s.ReplaceLine("param.txt", 13, "AI_pilot_anticipation=0.0,1.0,-7");
                         s.ReplaceLine("param.txt", 14, "AI_pilot_reaction=0.0,1.0,-2147483648");
                     },
                     none, [](TuTForm& frame) { EXPECT_EQ(frame.GetParameters().AI_pilot_anticipation_mode, -7); }});
    // With no scene files to open, the parameter box comes first and five fatal boxes follow. The
    // comparison includes the order, so a change in the order of loading shows up here.
    const std::vector<Box> nothingThere{kParamNotFound, kFatalError, kFatalError, kFatalError, kFatalError, kFatalError};
    cases.push_back({"scene directory that does not exist",
                     [](const SceneFiles& s) { s.NameAsScene(s.Path("no such directory")); }, nothingThere, defaults});
    // The path exists but is a regular file, so nothing can be opened beneath it and the outcome
    // equals that of a missing directory.
    cases.push_back({"scene directory that is a file", [](const SceneFiles& s) { s.NameAsScene(s.Path("param.txt")); },
                     nothingThere, defaults});
    return cases;
}

// A single NaN or infinity in the matrix or in q is enough to fail; both are read after play, when
// a bad value has had time to spread.
bool IsFinite(const Ship& ship)
{
    const Matrix4f& m = ship.GetMatrix();
    for (float v : m.m) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    for (float v : ship.q) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// A game flown by the computer for a few seconds of ticks and frames, then the real event loop for a moment.
void PlayAWhile(TuTForm& frame)
{
    // 60 ticks of 0.05 seconds make 3 seconds of game time, run as fast as the machine allows.
    constexpr int kTicks = 60;
    constexpr float kTickSeconds = 0.05f;
    TuTFormArea& view = *frame.GetView();
    // Uses the parameters the window has loaded, so a broken param.txt takes effect in this round.
    StartRound(view, 16, 1, kComputerFliesShip0, frame.GetParameters());
    for (int i = 0; i < kTicks; ++i) {
        EXPECT_TRUE(view.Tick(kTickSeconds));
        EXPECT_TRUE(view.DrawFrame(kTickSeconds));
        view.SwapBuffers();
    }
    // The loop above calls the view directly. Here the program's own events get their turn, so a
    // failure that needs the event loop can show as well.
    RunLoopFor(std::chrono::milliseconds(300));
    for (unsigned i = 0; i < view.GetShipCount(); ++i) {
        EXPECT_TRUE(IsFinite(view.GetShip(int(i)))) << "ship " << i;
    }
}

class BrokenSceneTest : public testing::TestWithParam<BrokenScene> {};

TEST_P(BrokenSceneTest, GameShowsTheRuledBoxesAndPlaysOn)
{
    // The damage has to be done before the window opens, because opening it is what loads the
    // scene.
    const BrokenScene& broken = GetParam();
    TestScene scene;
    SceneFiles files(scene);
    broken.breakScene(files);

    // Must exist before the window opens: the boxes appear during loading, and one that nobody
    // answers would stop the test.
    const MessageBoxCatcher boxes;
    TuTForm* frame = OpenGameWindow();
    // Everything after this uses the view, so the test cannot go on without it.
    ASSERT_NE(frame->GetView(), nullptr);
    EXPECT_EQ(ErrorBoxes(boxes), broken.boxes);
    PlayAWhile(*frame);
    // Calling an empty std::function would throw, and many cases have no check of their own.
    if (broken.check) {
        broken.check(*frame);
    }
    // The catcher keeps all boxes since the start, so an unchanged list means that play added
    // none.
    EXPECT_EQ(ErrorBoxes(boxes), broken.boxes) << "boxes while playing";
    CloseMainWindow(frame);
}

// GoogleTest accepts letters, digits and underscores in a name, so "ship_mass 0" becomes
// ship_mass_0. Two case names must not become equal by this, as test names have to be unique.
std::string CaseName(const testing::TestParamInfo<BrokenScene>& info)
{
    std::string name;
    for (char c : info.param.name) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenSceneTest, testing::ValuesIn(Cases()), CaseName);

}  // namespace
