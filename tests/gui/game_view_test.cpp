// game_view_test.cpp -- the game view's OpenGL context, pixel format, viewport and projection
#include "app/my_app.h"
#include "app/tu_t_form.h"
#include "tests/gui/gl_test_canvas.h"
#include "tests/gui/main_window_fixture.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>

namespace {

using Matrix = std::array<double, 16>;

// What gluPerspective(20, aspect, 1, 20000) multiplies onto the identity, column-major.
Matrix ExpectedProjection(double aspect)
{
    // The ISO C++ headers promise no pi constant, so it comes from acos(-1).
    const double pi = std::acos(-1.0);
    // Cotangent of half the 20-degree field of view: 1 / tan(10 degrees) is about 5.671. At 420 x
    // 300 the aspect is 1.4, so m[0] is about 4.051 while m[5] stays 5.671.
    const double f = 1.0 / std::tan(10.0 * pi / 180.0);
    const double zNear = 1.0, zFar = 20000.0;
    Matrix m{};
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (zFar + zNear) / (zNear - zFar);
    // Puts the negated eye z into w, which makes the later divide shrink distant things; m[15] has
    // to stay 0 for this.
    m[11] = -1.0;
    m[14] = 2.0 * zFar * zNear / (zNear - zFar);
    return m;
}

Matrix Read(GLenum which)
{
    Matrix m{};
    glGetDoublev(which, m.data());
    return m;
}

void ExpectNear(const Matrix& actual, const Matrix& expected)
{
    for (size_t k = 0; k < 16; ++k) {
        // Absolute near zero and relative for large values: an expected 0 allows 1e-5, an expected
        // 5.671 about 6.7e-5.
        EXPECT_NEAR(actual[k], expected[k], 1e-5 * (1.0 + std::fabs(expected[k]))) << "element " << k;
    }
}

std::array<GLint, 4> Viewport()
{
    std::array<GLint, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

void SendSize(TuTFormArea* view, const wxSize& size)
{
    // The event only carries the size and leaves the window itself as it is. ProcessEvent runs the
    // handlers before it returns, so the caller can query OpenGL right after.
    wxSizeEvent event(size, view->GetId());
    event.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(event);
}

class GameViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = OpenMainWindow();
        m_view = m_frame->GetView();
    }
    void TearDown() override { CloseMainWindow(m_frame); }

    // gtest builds the members before SetUp and destroys them after TearDown, so the scene
    // outlives the window.
    TestScene m_scene;
    TuTForm* m_frame = nullptr;
    TuTFormArea* m_view = nullptr;
};

TEST_F(GameViewTest, ContextIsDoubleBufferedRgbaWithDepth)
{
    ASSERT_TRUE(m_view->MakeContextCurrent());
    // A failed query leaves its variable alone, so these starting values turn it into a failed
    // check.
    GLboolean doubleBuffer = GL_FALSE, rgba = GL_FALSE;
    GLint depthBits = 0;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffer);
    glGetBooleanv(GL_RGBA_MODE, &rgba);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_TRUE(doubleBuffer);
    EXPECT_TRUE(rgba);
    EXPECT_GE(depthBits, 16);
}

TEST_F(GameViewTest, ResizeSetsViewportAndProjectionButKeepsTheCamera)
{
    ASSERT_TRUE(m_view->MakeContextCurrent());
    // A quarter turn about x and a move by (5, -7, 11): a handler that loaded the identity, or put
    // the projection on the wrong stack, would show.
    const Matrix camera = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 5, -7, 11, 1};
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(camera.data());

    // The size event alone: the repaint that follows a real resize draws a frame, which sets the camera anew.
    SendSize(m_view, wxSize(420, 300));
    ASSERT_TRUE(m_view->MakeContextCurrent());

    EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 420, 300}));
    ExpectNear(Read(GL_PROJECTION_MATRIX), ExpectedProjection(420.0 / 300.0));
    ExpectNear(Read(GL_MODELVIEW_MATRIX), camera);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // Code that goes on to load or multiply a camera matrix would otherwise change the projection.
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(GameViewTest, ZeroHeightCountsAsOnePixel)
{
    // The aspect is width over height, so a height of 0 has to be raised before the division: 300
    // / 1 gives 300.
    SendSize(m_view, wxSize(300, 0));
    ASSERT_TRUE(m_view->MakeContextCurrent());
    EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 300, 1}));
    ExpectNear(Read(GL_PROJECTION_MATRIX), ExpectedProjection(300.0));
}

TEST(GameViewOffScreen, HiddenViewHasNoUsableContextAndResizeIsHarmless)
{
    TestScene scene;
    TuTForm* frame = CreateMainWindow();
    TuTFormArea* view = frame->GetView();
    EXPECT_FALSE(view->MakeContextCurrent());
    // The resize must not land on whatever context is current: another window's.
    GlTestCanvas other(32, 16);
    ASSERT_TRUE(other.MakeCurrent());
    // The identity is easily told from the perspective matrix that the view would set.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    SendSize(view, wxSize(200, 100));
    EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 32, 16}));
    ExpectNear(Read(GL_PROJECTION_MATRIX), Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

    // Once shown, the view sets itself up for its real size as if the hidden resize had never been.
    frame->Show();
    ASSERT_TRUE(WaitUntil([view] { return view->IsShownOnScreen(); }));
    ASSERT_TRUE(view->MakeContextCurrent());
    const wxSize size = view->GetClientSize();
    // Were the real size 200 x 100 too, the checks below could not tell it from the hidden resize.
    EXPECT_NE(size, wxSize(200, 100));
    EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, size.x, size.y}));
    ExpectNear(Read(GL_PROJECTION_MATRIX), ExpectedProjection(double(size.x) / size.y));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    CloseMainWindow(frame);
}

}  // namespace
