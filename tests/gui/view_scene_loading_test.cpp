// view_scene_loading_test.cpp -- what the view holds once its scene is loaded, and a scene with a model missing
#include "tests/gui/view_test_host.h"

#include "model/scene_files.h"
#include "model/model.h"
#include "model/picture.h"
#include "model/scene_budget.h"
#include "tools/harness/message_box_catcher.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/image.h>

#include <GL/gl.h>

#include <sys/resource.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace viewtest;

// Checks what LoadScene leaves behind: ship numbers and places, the texture count, the OpenGL
// state, the memory used and the handling of an absent model. The helpers here work out the
// expected texture count from the model files themselves, by counting lines between the texture
// mark and its end mark, so the bundled scene can change without the test. Most cases let ViewHost
// show the window and load the scene; the OpenGL case builds its frame by hand to load before any
// paint. Later cases write small scenes whose counts can be worked out on paper.
int CountTextureLines(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    bool inTextures = false;
    int count = 0;
    while (std::getline(file, line)) {
        // getline removes only the line feed, so in a file with CRLF endings the section marks
        // would otherwise never compare equal.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Tested before counting, so that the end mark is not taken for a texture; an empty line
        // inside the section does count.
        if (inTextures && line == "[END]") {
            inTextures = false;
        } else if (inTextures) {
            ++count;
        } else if (line == "[TEXTURES]") {
            inTextures = true;
        }
    }
    return count;
}

// Adds up lines, not distinct pictures: a picture named by two models, or twice in one, counts
// twice, as the view is expected to count it.
int SceneTextureCount(const wxString& directory)
{
    int count = 2;  // the radar and the cockpit pictures
    for (const char* model : kSceneModelFiles) {
        count += CountTextureLines(std::string(directory.utf8_str()) + "/" + model);
    }
    return count;
}

// Elements 12 to 14 of the column-major matrix hold the translation. The comparison is exact, so
// it suits only places that are set directly and not computed.
void ExpectPosition(const Ship& ship, float x, float y, float z)
{
    EXPECT_EQ(ship.GetMatrix()[12], x);
    EXPECT_EQ(ship.GetMatrix()[13], y);
    EXPECT_EQ(ship.GetMatrix()[14], z);
}

TEST(ViewSceneLoading, BundledSceneGivesSixtyFourShipsAndTheFirstThreePlaces)
{
    // The bundled scene is a generated directory, so its absence skips the test and does not fail
    // it.
    if (!wxDirExists(VEXA_SCENE_DIR)) {
        GTEST_SKIP() << "the bundled scene has not been generated";
    }
    ViewHost host(VEXA_SCENE_DIR);
    ASSERT_TRUE(host.IsShown());
    host.Frame().running = 0;
    TuTFormArea& view = host.View();
    ASSERT_EQ(view.IsSceneLoaded(), 1);

    for (int id = 0; id < kFleetSize; ++id) {
        EXPECT_EQ(view.GetShip(id).GetID(), id);
    }
    ExpectPosition(view.GetShip(0), 0.0f, 0.0f, 0.0f);
    ExpectPosition(view.GetShip(1), 0.0f, 0.0f, -15.0f);
    ExpectPosition(view.GetShip(2), 0.0f, 100.0f, -7.0f);
    EXPECT_EQ(view.GetShip(2).GetCoordinate(0), 180.0f);
    EXPECT_GT(view.GetShipRadius(), 0.0f);
    // The last ship of the fleet stands for the others: its bounding radius must be the one the
    // view reports.
    EXPECT_EQ(view.GetShip(63).boundRadius, view.GetShipRadius());
    EXPECT_EQ(view.GetTextureCount(), SceneTextureCount(VEXA_SCENE_DIR));
}

// Turns an OpenGL query that writes through a pointer into a value that can be compared whole. N
// must be at least the number of values the query writes, or it writes past the array.
template <size_t N>
std::array<GLfloat, N> Floats(const std::function<void(GLfloat*)>& read)
{
    std::array<GLfloat, N> values{};
    read(values.data());
    return values;
}

// Only for state with a single value; a query such as the viewport writes four and would overrun
// the variable.
GLint Integer(GLenum which)
{
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

// What scene loading leaves for the first frame, read before any frame has been drawn (the view is
// frozen, so no paint comes first): blending and alpha test, depth test, light and material, and the
// model-view matrix under which the first frame draws its background.
TEST(ViewSceneLoading, FixedOpenGlStateAndTheFirstFramesMatrix)
{
    SceneDir scene;
    WriteColourScene(scene);
    // Built without ViewHost, because the view has to be frozen between its creation and the first
    // Show.
    auto* frame = new ViewHostFrame(scene.Path(), wxSize(200, 150));
    TuTFormArea& view = *frame->view;
    view.Freeze();
    frame->Show();
    // Loading makes OpenGL calls, and the canvas needs a window on the screen before its context
    // can be used.
    ASSERT_TRUE(WaitUntil([&view] { return view.IsShownOnScreen(); }));
    ASSERT_EQ(view.IsSceneLoaded(), 0) << "a paint came first";
    view.LoadScene();
    ASSERT_EQ(view.IsSceneLoaded(), 1);

    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the frame switches blending on";
    EXPECT_EQ(Integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    // Source alpha with a destination factor of one adds light to what is already drawn and never
    // darkens it.
    EXPECT_EQ(Integer(GL_BLEND_DST), GL_ONE);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(Integer(GL_ALPHA_TEST_FUNC), GL_GREATER);
    // Together with GL_GREATER this drops fragments whose alpha is exactly 0.5 as well as those
    // below it.
    EXPECT_EQ(Floats<1>([](GLfloat* v) { glGetFloatv(GL_ALPHA_TEST_REF, v); })[0], 0.5f);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(Integer(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_EQ(Floats<1>([](GLfloat* v) { glGetFloatv(GL_DEPTH_CLEAR_VALUE, v); })[0], 1.0f);
    EXPECT_EQ(Integer(GL_SHADE_MODEL), GL_SMOOTH);

    for (const GLenum on : {GL_LIGHTING, GL_LIGHT0, GL_COLOR_MATERIAL, GL_TEXTURE_2D, GL_AUTO_NORMAL}) {
        EXPECT_TRUE(glIsEnabled(on)) << "capability 0x" << std::hex << on;
    }
    using Rgba = std::array<GLfloat, 4>;
    EXPECT_EQ(Floats<4>([](GLfloat* v) { glGetLightfv(GL_LIGHT0, GL_AMBIENT, v); }), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(Floats<4>([](GLfloat* v) { glGetLightfv(GL_LIGHT0, GL_DIFFUSE, v); }), (Rgba{1, 1, 1, 1}));
    EXPECT_EQ(Floats<4>([](GLfloat* v) { glGetFloatv(GL_LIGHT_MODEL_AMBIENT, v); }), (Rgba{0.2f, 0.2f, 0.2f, 0}));
    EXPECT_EQ(Integer(GL_LIGHT_MODEL_TWO_SIDE), GL_TRUE);
    EXPECT_EQ(Integer(GL_COLOR_MATERIAL_FACE), GL_FRONT_AND_BACK);
    EXPECT_EQ(Integer(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE);
    for (const GLenum parameter : {GL_AMBIENT, GL_DIFFUSE}) {
        EXPECT_EQ(Floats<4>([parameter](GLfloat* v) { glGetMaterialfv(GL_FRONT, parameter, v); }),
                  (Rgba{0.5f, 0.5f, 0.5f, 0}));
        EXPECT_EQ(Floats<4>([parameter](GLfloat* v) { glGetMaterialfv(GL_BACK, parameter, v); }), (Rgba{1, 1, 1, 0}));
    }

    EXPECT_EQ(Integer(GL_MATRIX_MODE), GL_MODELVIEW);
    // Translated 50 units ahead, then turned -90 degrees about x.
    const std::array<GLfloat, 16> firstFrame = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, -50, 1};
    // Read in column order: the second column sends y to -z, the third sends z to y, and the last
    // holds the move of -50 along z.
    const std::array<GLfloat, 16> modelView = Floats<16>([](GLfloat* v) { glGetFloatv(GL_MODELVIEW_MATRIX, v); });
    for (size_t k = 0; k < 16; ++k) {
        // A tolerance is needed because the sine and cosine of a right angle need not come out as
        // exact whole numbers.
        EXPECT_NEAR(modelView[k], firstFrame[k], 1e-6f) << "element " << k;
    }
    // The error flag stays set until it is read, so this last check also covers the queries above.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    view.Thaw();
    // A top-level window is released through Destroy and not delete, since events for it may still
    // be pending.
    frame->Destroy();
}

TEST(ViewSceneLoading, TexturesOfTheModelsFollowTheTwoPictures)
{
    SceneDir scene;
    WriteColourScene(scene);
    scene.WriteText("laser.kzm", KzmFile({"bolt.jpg", "glow.jpg"}, {}, {SquareRecords(0.5f, 0.0f, {1, 1, 1}, 1)}));
    scene.WriteText("explode.kzm", KzmFile({"atlas.jpg"}, {}, {SquareRecords(4.0f, 0.0f, kExplosionRed, 1)}));
    ViewHost host(scene.Path());
    ASSERT_TRUE(host.IsShown());
    // The two pictures, two laser lines and one explosion line make 5.
    EXPECT_EQ(host.View().GetTextureCount(), 5);
    // The radius is unaffected by the square of 4 in the rewritten explosion model.
    EXPECT_EQ(host.View().GetShipRadius(), kTestShipRadius);
}

// The game's side of the scene budget: three of the largest pictures read, and one of them named again on
// every other texture line, load within the memory budget (this process's own peak, from getrusage).
TEST(ViewSceneLoading, LargePicturesNamedAgainStayWithinTheMemoryBudget)
{
    SceneDir scene;
    WriteColourScene(scene);
    // Truncating keeps side times side at or below the pixel limit, so the pictures are as large
    // as a square one may be.
    const int side = int(std::sqrt(double(kMaxPicturePixels)));
    std::vector<std::string> names = {"large1.png", "large2.png", "large3.png"};
    for (const std::string& name : names) {
        wxImage picture(side, side);
        ASSERT_TRUE(picture.SaveFile(scene.Path() + "/" + name, wxBITMAP_TYPE_PNG));
    }
    // Keeps the three names and fills up with the first. With the two pictures of the view,
    // kTextureTableSize - 3 lines give the kTextureTableSize - 1 textures expected below.
    names.resize(kTextureTableSize - 3, "large1.png");
    scene.WriteText("background.kzm", KzmFile(names, {}, {SquareRecords(8.0f, 0.0f, {1, 1, 1}, 1)}));
    ViewHost host(scene.Path());
    ASSERT_TRUE(host.IsShown());
    EXPECT_EQ(host.View().GetTextureCount(), kTextureTableSize - 1);
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_SELF, &usage), 0);
    // Linux reports the peak in units of 1024 bytes; widening before the multiplication avoids
    // overflow. The peak never falls, so whatever this process used earlier counts too.
    EXPECT_LT(static_cast<long long>(usage.ru_maxrss) * 1024, kSceneMemoryBudgetBytes);
}

TEST(ViewSceneLoading, SceneWithoutLaserModelIsReportedAndStillPlays)
{
    SceneDir scene;
    WriteColourScene(scene);
    scene.Remove("laser.kzm");
    // A ship with one gun, so that shots fly without a model to draw them.
    scene.WriteText("ship1.kzm", KzmFile({}, {"0,0,0,5,0,0,1,1,1,1,1,1,0,600", "0,0,-1,0,0,-2,1,1,1,1,1,1,0,700"},
                                         {SquareRecords(5.0f, -3.0f, kHullGreen, 1)}));
    std::unique_ptr<ViewHost> host;
    // The host is created inside the call, so that the message box raised while loading is caught
    // and does not block the test.
    ASSERT_EQ(BoxesShownBy([&] { host = std::make_unique<ViewHost>(scene.Path()); }).size(), 1u);
    ASSERT_TRUE(host->IsShown());
    TuTFormArea& view = host->View();
    ASSERT_EQ(view.IsSceneLoaded(), 1);

    StartRound(host->View(), 1, kFirstOfferedMinutes);  // alone, so that no shot ends on a target
    view.GetShip(0).SetTrigger(1);
    // Twenty frames of 0.05 s hold the trigger for one second of game time, with both the tick and
    // the drawing running without the model.
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_TRUE(view.Tick(0.05f));
        ASSERT_TRUE(view.DrawFrame(0.05f));
    }
    // A life above zero means the shot is in flight.
    EXPECT_GT(view.GetShip(0).GetLaser(0)->GetLife(), 0.0f) << "the game fires its invisible shots";
}

}  // namespace
