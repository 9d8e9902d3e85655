// gl_test_canvas_test.cpp -- the GL test helper gives a context that really draws
#include "tests/gui/gl_test_canvas.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

// Clears a small canvas to green and reads a pixel back, which shows that the context really
// draws.
TEST(GlTestCanvas, ClearColourReadsBackFromTheCanvas)
{
    GlTestCanvas canvas(32, 16);
    ASSERT_TRUE(canvas.MakeCurrent());
    EXPECT_EQ(canvas.Canvas()->GetClientSize(), wxSize(32, 16));

    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // The last column and row of 32 x 16, so the drawing has to reach the far corner.
    glReadPixels(31, 15, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
