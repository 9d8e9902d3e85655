// ship_motion_gl_test.cpp -- the plain ship and laser motion agree with the game's own motion on OpenGL's stack
#include "model/model.h"
#include "sim/ship_motion.h"
#include "tests/gui/gl_test_canvas.h"
#include "view/gl_motion.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <random>

namespace {

void ExpectMatricesNear(const Matrix4f& plain, const Matrix4f& drawn, int frame)
{
    for (int i = 0; i < 16; ++i) {
        const float scale = i >= 12 ? 100.0f : 1.0f;  // positions reach a hundred units
        EXPECT_NEAR(plain[i], drawn[i], 2e-6f * scale) << "frame " << frame << " element " << i;
    }
}

}  // namespace

// Each frame both ships turn and fly by the same pending motion, one by the frame's ApplyPendingMotion and
// one in plain code; the plain one then starts the next frame from the drawn matrix, so that each frame
// compares one composition.
TEST(ShipMotionGl, PlainCodeMatchesTheFramesMotion)
{
    GlTestCanvas canvas;
    ASSERT_TRUE(canvas.MakeCurrent());
    glMatrixMode(GL_MODELVIEW);

    std::mt19937 random(2024);
    std::uniform_real_distribution<float> angle(-400.0f, 400.0f), travel(-50.0f, 50.0f);
    Ship drawn(1), plain(1);
    drawn.Place(10, -20, 30, Vec3f{}, 0, 0, 0, 0);
    plain.Place(10, -20, 30, Vec3f{}, 0, 0, 0, 0);
    for (int frame = 0; frame < 8; ++frame) {
        for (int axis = 0; axis < 4; ++axis) {
            const float delta = axis < 3 ? angle(random) : travel(random);
            drawn.SetCoordinate(axis, drawn.GetCoordinate(axis) + delta);
            plain.SetCoordinate(axis, plain.GetCoordinate(axis) + delta);
        }
        ApplyPendingMotion(drawn);
        ApplyShipMotion(plain);
        ExpectMatricesNear(plain.GetMatrix(), drawn.GetMatrix(), frame);
        for (int axis = 0; axis < 4; ++axis) {
            EXPECT_EQ(drawn.GetMotionDelta(axis), 0.0f) << "committed, axis " << axis;
            EXPECT_EQ(plain.GetMotionDelta(axis), 0.0f) << "committed, axis " << axis;
        }
        plain.GetMatrix() = drawn.GetMatrix();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(ShipMotionGl, PlainLaserMotionMatchesTheFramesMotion)
{
    GlTestCanvas canvas;
    ASSERT_TRUE(canvas.MakeCurrent());
    glMatrixMode(GL_MODELVIEW);

    Ship ship(1);
    ship.Place(10, -20, 30, Vec3f{}, 40, -70, 15, 0);
    ApplyShipMotion(ship);
    const GunMount gun{{1.5f, -0.5f, -2.0f}, {0.6f, 0.0f, -0.8f}};
    Laser drawn(500.0f), plain(500.0f);
    drawn.Launch(ship.GetMatrix(), gun);
    plain.Launch(ship.GetMatrix(), gun);
    for (int frame = 0; frame < 4; ++frame) {
        drawn.Update(0.05f);
        plain.Update(0.05f);
        ApplyPendingMotion(drawn);
        ApplyLaserMotion(plain);
        ExpectMatricesNear(plain.GetMatrix(), drawn.GetMatrix(), frame);
        const Vec3f& at = drawn.GetPosition();
        const Matrix4f& m = drawn.GetMatrix();
        EXPECT_FLOAT_EQ(m[12], at.x) << "the drawn laser stands where it has flown, frame " << frame;
        EXPECT_FLOAT_EQ(m[13], at.y) << "frame " << frame;
        EXPECT_FLOAT_EQ(m[14], at.z) << "frame " << frame;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
