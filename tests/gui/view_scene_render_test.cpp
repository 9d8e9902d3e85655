// view_scene_render_test.cpp -- the drawn picture, read back from the real view's frame on scenes of flat colours
#include "tests/gui/view_test_host.h"
#include "tools/harness/message_box_catcher.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace viewtest;

constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr int kCentreX = kWidth / 2;
constexpr int kCentreY = kHeight / 2;
// The radar corners: the top fifth of the view, the left and the right fifth.
constexpr int kRadarTop = 120;
constexpr int kRadarHeight = 30;
constexpr int kRadarWidth = 40;
constexpr int kRearRadarLeft = 160;

bool IsBackground(const Pixel& p) { return p.b > 200 && p.r < 60 && p.g < 60; }
bool IsHull(const Pixel& p) { return p.g > 200 && p.r < 60 && p.b < 60; }
bool IsCockpit(const Pixel& p) { return p.r > 200 && p.g > 90 && p.g < 170 && p.b < 70; }

class ViewSceneRenderTest : public testing::Test {
protected:
    void SetUp() override { WriteColourScene(m_scene); }

    // A view on the scene with the first `ships` ships taking part, ship 0 at the origin looking along -z,
    // and no idle ticks moving them.
    void Open(int ships)
    {
        if (!m_host) {
            m_host = std::make_unique<ViewHost>(m_scene.Path(), wxSize(kWidth, kHeight));
        }
        ASSERT_TRUE(m_host->IsShown());
        StartRound(m_host->View(), ships, kFirstOfferedMinutes);
        m_host->Frame().running = 0;
        PutShip(View(), 0, 0.0f, 0.0f, 0.0f);
        View().ShowHud(false);  // these tests read the scene's own pixels
    }

    TuTFormArea& View() { return m_host->View(); }

    void Draw(float dt = 0.0f) { ASSERT_TRUE(View().DrawFrame(dt)); }

    void MakeExploding(int index)
    {
        DamageData& damage = View().GetShip(index).DMd;
        damage.alive = 0;
        damage.hullVisible = 0;
        damage.exploding = 1;
        damage.explosionAge = 0.0f;
    }

    SceneDir m_scene;
    std::unique_ptr<ViewHost> m_host;
};

TEST_F(ViewSceneRenderTest, SceneShowsThroughTheCockpitWindowAndNotThroughItsFrame)
{
    Open(1);
    Draw();
    const Pixel window = ReadPixel(kCentreX, kCentreY);
    const Pixel frame = ReadPixel(kWidth / 20, kCentreY);
    EXPECT_TRUE(IsBackground(window)) << int(window.r) << " " << int(window.g) << " " << int(window.b);
    EXPECT_TRUE(IsCockpit(frame)) << int(frame.r) << " " << int(frame.g) << " " << int(frame.b);
}

TEST_F(ViewSceneRenderTest, ThePictureFillsTheViewAtTheDesktopsScale)
{
    // The suite runs this case once more on a desktop scaled by GDK_SCALE=2, where OpenGL draws twice as many
    // pixels each way as the toolkit's logical size.
    Open(1);
    const double scale = View().GetContentScaleFactor();
    if (const char* desktopScale = std::getenv("GDK_SCALE")) {
        ASSERT_EQ(scale, std::atof(desktopScale)) << "the view is on the scaled desktop";
    }
    Draw();
    const int width = static_cast<int>(kWidth * scale), height = static_cast<int>(kHeight * scale);
    const Pixel centre = ReadPixel(width / 2, height / 2);
    EXPECT_TRUE(IsBackground(centre)) << int(centre.r) << " " << int(centre.g) << " " << int(centre.b);
    for (const int x : {width / 20, width - width / 20}) {
        const Pixel frame = ReadPixel(x, height / 2);
        EXPECT_TRUE(IsCockpit(frame)) << "x " << x << ": " << int(frame.r) << " " << int(frame.g) << " " << int(frame.b);
    }
}

TEST_F(ViewSceneRenderTest, CameraShipsOwnHullIsNeverDrawn)
{
    // The test ship's hull reaches three units ahead of its centre: drawn from inside it would fill the view.
    Open(1);
    Draw();
    EXPECT_TRUE(IsBackground(ReadPixel(kCentreX, kCentreY)));

    Open(2);
    PutShip(View(), 1, 0.0f, 0.0f, -100.0f);
    Draw();
    EXPECT_TRUE(IsHull(ReadPixel(kCentreX, kCentreY))) << "another ship's hull ahead is drawn";
}

TEST_F(ViewSceneRenderTest, HullReachingIntoTheViewFromOutsideIsDrawn)
{
    // A hull 20 units to the side of the ship's centre, beyond its collision sphere of radius 5; and a
    // cockpit that hides nothing.
    const std::string sphere = "0,0,0,5,0,0,1,1,1,1,1,1,0,600";
    const std::string hull = TriangleRecord({-25, -5, -3, -15, -5, -3, -15, 5, -3}, kHullGreen, 1) + "\n" +
                             TriangleRecord({-25, -5, -3, -15, 5, -3, -25, 5, -3}, kHullGreen, 1);
    m_scene.WriteText("ship1.kzm", KzmFile({}, {sphere}, {hull}));
    m_scene.WritePicture("cabine_alpha.jpg", *wxBLACK);
    Open(2);
    // The centre lies 20 units beyond the right edge of the view; the hull spans the edge.
    PutShip(View(), 1, 44.0f, 0.0f, -100.0f);
    Draw();
    EXPECT_TRUE(IsHull(ReadPixel(kWidth - 10, kCentreY)));
}

TEST_F(ViewSceneRenderTest, OnlyLasersInFlightAreMovedAndDrawn)
{
    const struct {
        float life;
        bool drawn;
    } cases[] = {{2.0f, true}, {-1.0f, false}, {0.0f, false}, {std::nanf(""), false}};
    for (const auto& c : cases) {
        Open(1);
        // The laser's white square ten units ahead, its pending motion one unit further.
        Laser& laser = *View().GetShip(0).GetLaser(0);
        laser.GetMatrix() = Matrix4f::Identity();
        laser.GetMatrix()[14] = -10.0f;
        laser.drawnPos = Vec3f{0.0f, 0.0f, -10.0f};
        laser.GetPosition() = Vec3f{0.0f, 0.0f, -11.0f};
        laser.SetLife(c.life);
        Draw();
        const Pixel centre = ReadPixel(kCentreX, kCentreY);
        EXPECT_EQ(centre.r > 200 && centre.g > 200 && centre.b > 200, c.drawn) << "life " << c.life;
        EXPECT_FLOAT_EQ(laser.GetMatrix()[14], c.drawn ? -11.0f : -10.0f) << "life " << c.life;
    }
}

struct RadarCase {
    const char* what;
    int ships;
    float z;
    bool front;
    bool rear;
};

TEST_F(ViewSceneRenderTest, RadarsShowShipsAheadInFrontAndShipsBehindInTheRear)
{
    const RadarCase cases[] = {
        {"ahead", 2, -100.0f, true, false},
        {"behind", 2, 100.0f, false, true},
        {"abeam", 2, 0.0f, false, false},
        {"ahead, no longer taking part", 1, -100.0f, false, false},
    };
    for (const RadarCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A frame with the ship taking part first, so that a ship that left the game has a radar direction.
        Open(2);
        PutShip(View(), 1, 20.0f, 0.0f, c.z);
        Draw();
        Open(c.ships);
        PutShip(View(), 1, 20.0f, 0.0f, c.z);
        Draw();
        EXPECT_EQ(CountRedDots(0, kRadarTop, kRadarWidth, kRadarHeight) > 0, c.front);
        EXPECT_EQ(CountRedDots(kRearRadarLeft, kRadarTop, kRadarWidth, kRadarHeight) > 0, c.rear);
    }
}

TEST_F(ViewSceneRenderTest, DotsAndLinesKeepTheirLookAtTheDesktopsScale)
{
    // The suite runs this case once more on a desktop scaled by GDK_SCALE=2: a radar dot 3 logical pixels wide
    // covers 6 x 6 physical ones there.
    Open(2);
    const int scale = static_cast<int>(View().GetContentScaleFactor());
    PutShip(View(), 1, 20.0f, 0.0f, -100.0f);
    Draw();
    EXPECT_EQ(CountRedDots(0, kRadarTop * scale, kRadarWidth * scale, kRadarHeight * scale), 9 * scale * scale);
    GLfloat lineWidth = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    EXPECT_EQ(lineWidth, static_cast<float>(scale)) << "laser bolts are lines";
}

TEST_F(ViewSceneRenderTest, ExplodingShipCoversWhatWasDrawnBeforeIt)
{
    Open(3);
    PutShip(View(), 2, 0.0f, 0.0f, -50.0f);  // nearer, in front of the explosion
    PutShip(View(), 1, 0.0f, 0.0f, -100.0f);
    Draw();
    const Pixel before = ReadPixel(kCentreX, kCentreY);
    ASSERT_TRUE(IsHull(before));

    MakeExploding(1);
    Draw(0.05f);
    const Pixel covered = ReadPixel(kCentreX, kCentreY);
    EXPECT_GT(covered.r, 200) << "the explosion is drawn over the nearer hull";
    EXPECT_GT(covered.g, 200) << "and adds to it";
}

TEST_F(ViewSceneRenderTest, AnimationsEndAfterTheirLengthEvenWithoutTheirModel)
{
    for (const char* missing : {"", "shipexplode.kzm", "explode.kzm"}) {
        SCOPED_TRACE(missing);
        SceneDir scene;
        WriteColourScene(scene);
        std::unique_ptr<ViewHost> host;
        if (*missing) {
            scene.Remove(missing);
            const std::vector<CaughtBox> boxes =
                BoxesShownBy([&] { host = std::make_unique<ViewHost>(scene.Path(), wxSize(kWidth, kHeight)); });
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes.front().message, "Open failed");
        } else {
            host = std::make_unique<ViewHost>(scene.Path(), wxSize(kWidth, kHeight));
        }
        ASSERT_TRUE(host->IsShown());
        TuTFormArea& view = host->View();
        StartRound(host->View(), 2, kFirstOfferedMinutes);
        host->Frame().running = 0;
        PutShip(view, 0, 0.0f, 0.0f, 0.0f);
        PutShip(view, 1, 0.0f, 0.0f, -100.0f);
        Ship& exploding = view.GetShip(1);
        exploding.DMd.alive = 0;
        exploding.DMd.hullVisible = 0;
        exploding.DMd.exploding = 1;
        HitSpark& spark = *view.GetShip(0).GetSparks()[0];
        spark.Start(Vec3f{0.0f, 0.0f, -10.0f});
        spark.SetActive(1);

        ASSERT_TRUE(view.DrawFrame(1.0f));
        ASSERT_TRUE(view.DrawFrame(0.5f));
        EXPECT_EQ(exploding.IsExploding(), 1) << "1.5 s into the explosion";
        EXPECT_EQ(spark.IsActive(), 1);

        ASSERT_TRUE(view.DrawFrame(0.2f));
        EXPECT_EQ(exploding.IsExploding(), 0);
        EXPECT_EQ(exploding.IsAlive(), 1);
        EXPECT_EQ(exploding.IsHullVisible(), 1);
        const float reach = 10.0f * kTestShipRadius;
        for (int axis = 0; axis < 3; ++axis) {
            const float c = exploding.GetMatrix()[12 + axis];
            EXPECT_TRUE(c == 0.0f || std::fabs(c) == reach) << "axis " << axis << " at " << c;
        }
        EXPECT_EQ(spark.IsActive(), 0);
    }
}

}  // namespace
