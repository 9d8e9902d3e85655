// ship_motion_gl_test.cpp -- the plain ship motion agrees with OpenGL's own rotate and translate
#include "sim/ship_motion.h"
#include "tests/gui/gl_test_canvas.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <random>

TEST(ShipMotionGl, PlainCodeMatchesRotateAndTranslateOnTheModelviewStack)
{
    GlTestCanvas canvas;
    ASSERT_TRUE(canvas.MakeCurrent());
    glMatrixMode(GL_MODELVIEW);

    std::mt19937 random(2024);
    std::uniform_real_distribution<float> angle(-400.0f, 400.0f), travel(-50.0f, 50.0f);
    Ship ship(1);
    ship.Place(10, -20, 30, Vec3f{}, 0, 0, 0, 0);
    for (int frame = 0; frame < 8; ++frame) {
        const float delta[4] = {angle(random), angle(random), angle(random), travel(random)};
        for (int axis = 0; axis < 4; ++axis) {
            ship.SetCoordinate(axis, ship.GetCoordinate(axis) + delta[axis]);
        }
        glLoadMatrixf(ship.GetMatrix().m);
        glRotatef(ship.GetMotionDelta(0), 1, 0, 0);
        glRotatef(ship.GetMotionDelta(1), 0, 1, 0);
        glRotatef(ship.GetMotionDelta(2), 0, 0, 1);
        glTranslatef(0, 0, -ship.GetMotionDelta(3));
        float gl[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, gl);

        ApplyShipMotion(ship);
        const Matrix4f& m = ship.GetMatrix();
        for (int i = 0; i < 16; ++i) {
            const float scale = i >= 12 ? 100.0f : 1.0f;  // positions reach a hundred units
            EXPECT_NEAR(m[i], gl[i], 2e-6f * scale) << "frame " << frame << " element " << i;
        }
        ship.GetMatrix() = Matrix4f{{gl[0], gl[1], gl[2], gl[3], gl[4], gl[5], gl[6], gl[7], gl[8], gl[9], gl[10],
                                     gl[11], gl[12], gl[13], gl[14], gl[15]}};
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
