// scene_viewer_test.cpp -- vexa-view's window on copies of the bundled scene: the picture it draws, read back,
// with each fault in red at its place, the finding list leading to it, F5 and a directory that is no scene
#include "model/explosion_clock.h"
#include "tests/gui/keyboard.h"
#include "tests/gui/view_test_host.h"
#include "tests/gui/wait_until.h"
#include "tools/harness/message_box_catcher.h"
#include "tools/harness/temp_dir.h"
#include "tools/view/model_canvas.h"
#include "tools/view/viewer_frame.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

using Fields = std::vector<std::string>;

Fields Split(const std::string& line)
{
    Fields fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(field);
    }
    return fields;
}

std::string Join(const Fields& fields)
{
    std::string line;
    for (const std::string& field : fields) {
        line += (line.empty() ? "" : ",") + field;
    }
    return line;
}

// The last field of a record is its object id.
bool IsRecordOf(const std::string& line, int objectId)
{
    const Fields fields = Split(line);
    return fields.size() >= 14 && fields.back() == std::to_string(objectId);
}

// Reverses a triangle record's vertex order: vertices 2 and 3 trade positions, colours, normals and texture places.
void SwapLastTwoVertices(Fields& f)
{
    for (int first : {3, 12, 21}) {
        std::swap_ranges(f.begin() + first, f.begin() + first + 3, f.begin() + first + 3);
    }
    std::swap_ranges(f.begin() + 30, f.begin() + 32, f.begin() + 32);
}

// The picture's pixels that are the viewer's fault red, and those that are not black.
struct PixelCount {
    int red = 0;
    int lit = 0;
};

PixelCount CountPixels(int width, int height)
{
    std::vector<unsigned char> rgb(size_t(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    PixelCount count;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        count.red += rgb[i] > 200 && rgb[i + 1] < 60 && rgb[i + 2] < 60;
        count.lit += rgb[i] + rgb[i + 1] + rgb[i + 2] > 30;
    }
    return count;
}

// Where a point of the shown model lands in the window, under the matrices of the last frame drawn.
wxPoint Projected(float x, float y, float z)
{
    GLdouble model[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0;
    GLdouble wy = 0;
    GLdouble wz = 0;
    gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
    return wxPoint(int(std::lround(wx)), int(std::lround(wy)));
}

class SceneViewerTest : public testing::Test {
protected:
    void SetUp() override { FreshCopy(); }
    void TearDown() override { Close(); }

    // The bundled scene as it is, in place of whatever the test made of its copy.
    void FreshCopy()
    {
        Close();
        fs::remove_all(m_dir);
        fs::copy(VEXA_SCENE_DIR, m_dir, fs::copy_options::recursive);
    }

    void Close()
    {
        if (m_frame != nullptr) {
            m_frame->Destroy();
            m_frame = nullptr;
        }
    }

    void Open()
    {
        m_frame = new ViewerFrame(wxString(m_dir));
        ShowFrame();
    }

    void ShowFrame()
    {
        m_frame->Show();
        ASSERT_TRUE(WaitUntil([&] { return Canvas().IsShownOnScreen(); }));
        Canvas().SetClientSize(kWidth, kHeight);
        ASSERT_TRUE(WaitUntil([&] { return Canvas().GetClientSize() == wxSize(kWidth, kHeight); }));
    }

    ModelCanvas& Canvas() { return m_frame->Canvas(); }

    PixelCount Drawn()
    {
        EXPECT_TRUE(Canvas().DrawFrame());
        return CountPixels(kWidth, kHeight);
    }

    // Rewrites every record of objectId in the scene file `name`, or only the first; returns the first's line number.
    int EditRecords(const std::string& name, int objectId, const std::function<void(Fields&)>& edit,
                    bool onlyFirst = false)
    {
        const std::string path = m_dir + "/" + name;
        std::ifstream in(path);
        std::vector<std::string> lines;
        int first = 0;
        for (std::string line; std::getline(in, line);) {
            if (IsRecordOf(line, objectId) && (first == 0 || !onlyFirst)) {
                Fields fields = Split(line);
                edit(fields);
                line = Join(fields);
                first = first == 0 ? int(lines.size()) + 1 : first;
            }
            lines.push_back(line);
        }
        in.close();
        std::ofstream out(path, std::ios::trunc);
        for (const std::string& line : lines) {
            out << line << "\n";
        }
        return first;
    }

    const TempDir m_temp;
    const std::string m_dir = m_temp.String();
    ViewerFrame* m_frame = nullptr;
};

// The sphere runs from its centre along x to its surface: a radius of 3 leaves the ship's parts sticking out.
void ShrinkSphere(Fields& f) { f[3] = std::to_string(std::stof(f[0]) + 3.0f); }

TEST_F(SceneViewerTest, BundledSceneShowsTheShipAndNoRed)
{
    Open();
    EXPECT_EQ(m_frame->FindingList().GetCount(), 0u);
    // The game's own drawing alone, without the overlays.
    Canvas().SetOverlays({false, false, false, false});
    for (int model : {kShipModelFile, kHitExplosionModelFile}) {
        Canvas().ShowModel(model);
        const PixelCount count = Drawn();
        EXPECT_GT(count.lit, kWidth * kHeight / 50) << kSceneModelFiles[model];
        EXPECT_EQ(count.red, 0) << kSceneModelFiles[model];
    }
}

TEST_F(SceneViewerTest, ViewMenuSwitchesEachOverlayOff)
{
    Open();
    const int lit = Drawn().lit;
    wxMenuBar& bar = *m_frame->GetMenuBar();
    for (int id : {ID_SHOW_SPHERE, ID_SHOW_PARTS, ID_SHOW_GUNS, ID_SHOW_ORIGIN}) {
        ASSERT_TRUE(bar.IsChecked(id)) << id;
        bar.Check(id, false);
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetInt(0);
        m_frame->GetEventHandler()->ProcessEvent(command);
    }
    const OverlaySwitches& shown = Canvas().Overlays();
    EXPECT_FALSE(shown.sphere || shown.parts || shown.guns || shown.origin);
    // The sphere's wire reaches well beyond the ship.
    EXPECT_LT(Drawn().lit, lit * 3 / 4);
}

TEST_F(SceneViewerTest, EachFaultTheCheckerFindsIsRed)
{
    struct Case {
        const char* what;
        std::string file;
        int objectId;
        std::function<void(Fields&)> spoil;
        int shownModel;
    };
    const Case cases[] = {
        {"sphere shrunk under the parts", "ship1.kzm", 600, ShrinkSphere, kShipModelFile},
        {"gun whose two points coincide", "ship1.kzm", 700, [](Fields& f) { std::copy_n(f.begin(), 3, f.begin() + 3); },
         kShipModelFile},
        {"sphere of radius 0", "ship1.kzm", 600, [](Fields& f) { f[3] = f[0]; }, kShipModelFile},
        {"part with no face of any area", "ship1.kzm", 501,
         [](Fields& f) {
             std::copy_n(f.begin(), 3, f.begin() + 3);
             std::copy_n(f.begin(), 3, f.begin() + 6);
         },
         kShipModelFile},
        {"explosion mapped outside the atlas's first cell", "explode.kzm", 1,
         [](Fields& f) {
             for (int s : {28, 30, 32}) {
                 f[s] = std::to_string(std::stof(f[s]) + 0.5f);
             }
         },
         kHitExplosionModelFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshCopy();
        EditRecords(c.file, c.objectId, c.spoil);
        Open();
        EXPECT_GT(m_frame->FindingList().GetCount(), 0u);
        Canvas().ShowModel(c.shownModel);
        EXPECT_GT(Drawn().red, 20);
    }
}

// "N such triangles": each of them is red, not only the one the finding's line names.
TEST_F(SceneViewerTest, EveryTriangleOfAFindingIsRed)
{
    const auto outsideTheCell = [](Fields& f) { f[28] = std::to_string(std::stof(f[28]) + 0.5f); };
    int red[2] = {};
    for (const bool onlyFirst : {true, false}) {
        FreshCopy();
        EditRecords("explode.kzm", 1, outsideTheCell, onlyFirst);
        Open();
        Canvas().ShowModel(kHitExplosionModelFile);
        red[onlyFirst ? 0 : 1] = Drawn().red;
    }
    EXPECT_GT(red[0], 20);
    EXPECT_GT(red[1], red[0] * 3 / 2);
}

// The checker's finding that a part faces inwards names one of its lines; the whole part is red.
TEST_F(SceneViewerTest, APartTurnedInsideOutIsRed)
{
    EditRecords("ship1.kzm", 501, SwapLastTwoVertices);
    Open();
    EXPECT_GT(m_frame->FindingList().GetCount(), 0u);
    EXPECT_GT(Drawn().red, 20);
}

TEST_F(SceneViewerTest, SelectingAFindingShowsItsModelAndTurnsTheViewToIt)
{
    // A gun whose points coincide at a place of its own, away from the origin the view starts at.
    EditRecords("ship1.kzm", 700, [](Fields& f) {
        for (int k : {0, 3}) {
            f[k] = "5";
            f[k + 1] = "2";
            f[k + 2] = "-3";
        }
    }, true);
    Open();
    ASSERT_EQ(m_frame->FindingList().GetCount(), 1u);
    Canvas().ShowModel(kLaserModelFile);
    const wxPoint middle(kWidth / 2, kHeight / 2);

    m_frame->FindingList().SetSelection(0);
    wxCommandEvent selected(wxEVT_LISTBOX, m_frame->FindingList().GetId());
    selected.SetEventObject(&m_frame->FindingList());
    selected.SetInt(0);
    m_frame->FindingList().GetEventHandler()->ProcessEvent(selected);

    EXPECT_EQ(Canvas().ShownModel(), kShipModelFile);
    EXPECT_EQ(m_frame->ModelChoice().GetSelection(), kShipModelFile);
    ASSERT_TRUE(Canvas().DrawFrame());
    const wxPoint gun = Projected(5.0f, 2.0f, -3.0f);
    EXPECT_LE(std::abs(gun.x - middle.x) + std::abs(gun.y - middle.y), 2) << gun.x << "," << gun.y;

    // Home brings the origin back to the middle.
    SendKeyToHandler(Canvas(), wxEVT_KEY_DOWN, WXK_HOME);
    ASSERT_TRUE(Canvas().DrawFrame());
    const wxPoint origin = Projected(0.0f, 0.0f, 0.0f);
    EXPECT_LE(std::abs(origin.x - middle.x) + std::abs(origin.y - middle.y), 2) << origin.x << "," << origin.y;
}

TEST_F(SceneViewerTest, DragOrbitsTheWheelZoomsAndHomeComesBack)
{
    Open();
    ASSERT_TRUE(Canvas().DrawFrame());
    const wxPoint home = Projected(6.15f, -1.15f, 4.3f);

    auto mouse = [&](wxEventType type, int x, bool leftDown) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = kHeight / 2;
        event.m_leftDown = leftDown;
        Canvas().GetEventHandler()->ProcessEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN, 100, true);
    mouse(wxEVT_MOTION, 160, true);
    mouse(wxEVT_LEFT_UP, 160, false);
    ASSERT_TRUE(Canvas().DrawFrame());
    const wxPoint orbited = Projected(6.15f, -1.15f, 4.3f);
    EXPECT_GT(std::abs(orbited.x - home.x), 5);

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = 3 * 120;
    wheel.m_wheelDelta = 120;
    Canvas().GetEventHandler()->ProcessEvent(wheel);
    SendKeyToHandler(Canvas(), wxEVT_KEY_DOWN, WXK_HOME);
    ASSERT_TRUE(Canvas().DrawFrame());
    EXPECT_EQ(Projected(6.15f, -1.15f, 4.3f), home);
}

TEST_F(SceneViewerTest, F5ShowsWhatChangedOnDisk)
{
    Open();
    EXPECT_EQ(Drawn().red, 0);
    EditRecords("ship1.kzm", 600, ShrinkSphere);

    wxMenuItem* reload = m_frame->GetMenuBar()->FindItem(ID_RELOAD_SCENE);
    ASSERT_NE(reload, nullptr);
    EXPECT_TRUE(reload->GetItemLabel().EndsWith("\tF5"));
    wxCommandEvent command(wxEVT_MENU, ID_RELOAD_SCENE);
    m_frame->GetEventHandler()->ProcessEvent(command);

    EXPECT_GT(m_frame->FindingList().GetCount(), 0u);
    EXPECT_GT(Drawn().red, 20);
}

// A save that lands after the checker read the scene and before the drawing reads it: both read it again.
TEST_F(SceneViewerTest, ASaveBetweenTheCheckAndTheDrawingIsReadAgain)
{
    Open();
    EXPECT_EQ(Drawn().red, 0);
    const SceneStamp checked = StampOf(wxString(m_dir));
    const std::vector<Finding> none;
    Canvas().ShowScene(wxString(m_dir), none, checked);
    EditRecords("ship1.kzm", 600, ShrinkSphere);
    // The file's time may not move within the clock's step: its size tells the save here.
    std::ofstream(m_dir + "/ship1.kzm", std::ios::app) << "\n";
    Drawn();
    EXPECT_TRUE(WaitUntil([&] { return m_frame->FindingList().GetCount() > 0; }));
    EXPECT_GT(Drawn().red, 20);
}

TEST_F(SceneViewerTest, NotASceneGetsTheCheckersMessageAndAnEmptyWindow)
{
    const std::string empty = m_dir + "/empty";
    fs::create_directory(empty);
    const std::vector<CaughtBox> boxes = BoxesShownBy([&] { m_frame = new ViewerFrame(wxString(empty)); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().message,
              wxString(empty) + ": not a scene directory: it holds none of the files a scene is made of");
    ShowFrame();
    EXPECT_EQ(m_frame->FindingList().GetCount(), 0u);
    EXPECT_EQ(Drawn().lit, 0);
}

// The explosions play on the game's clock in the real event loop: never ahead of the wall clock, and again
// from the start once their 1.6 seconds are over.
TEST_F(SceneViewerTest, ExplosionPlaysAtTheGamesClockAndLoops)
{
    Open();
    const wxStopWatch wall;
    Canvas().ShowModel(kShipExplosionModelFile);
    float largest = 0.0f;
    bool looped = false;
    bool ahead = false;
    // Each paint sees the age that the paint before it left.
    auto beforePaint = [&](wxPaintEvent& event) {
        event.Skip();
        const float age = Canvas().ExplosionAge();
        looped = looped || age < largest;
        ahead = ahead || (!looped && age > float(wall.Time()) * 0.001f);
        largest = std::max(largest, age);
    };
    Canvas().Bind(wxEVT_PAINT, beforePaint);
    // A busy machine paints seldom: wait for the loop rather than for a time.
    const bool loopedInTime = WaitUntil([&looped] { return looped; });
    Canvas().Unbind(wxEVT_PAINT, beforePaint);
    EXPECT_TRUE(loopedInTime) << "largest age " << largest << " after " << wall.Time() << " ms";
    EXPECT_FALSE(ahead);
    EXPECT_GT(largest, 1.0f);
    EXPECT_LE(largest, kExplosionSeconds);
}

}  // namespace
