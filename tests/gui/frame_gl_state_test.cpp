// frame_gl_state_test.cpp -- the frames of a busy round leave OpenGL's state as they found it
//
// A frame that leaves a matrix pushed or the depth mask off works until the stack overflows or the next
// frame's background hides the ships; only a run of frames shows it.
#include "app/tu_t_form.h"
#include "sim/game_random.h"
#include "tests/gui/game_session.h"
#include "tools/harness/round_start.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <ostream>

namespace {

constexpr int kShips = 64;
constexpr int kFrames = 40;
constexpr float kFrameSeconds = 0.25f;  // ten seconds of a round: shots, hits and explosions are drawn too

struct GlMarks {
    GLint modelviewDepth = 0;
    GLint projectionDepth = 0;
    GLint textureDepth = 0;
    GLint matrixMode = 0;
    GLboolean depthMask = GL_FALSE;

    bool operator==(const GlMarks& other) const
    {
        return modelviewDepth == other.modelviewDepth && projectionDepth == other.projectionDepth &&
               textureDepth == other.textureDepth && matrixMode == other.matrixMode && depthMask == other.depthMask;
    }
};

std::ostream& operator<<(std::ostream& out, const GlMarks& marks)
{
    return out << "stack depths: modelview " << marks.modelviewDepth << ", projection " << marks.projectionDepth
               << ", texture " << marks.textureDepth << "; matrix mode 0x" << std::hex << marks.matrixMode
               << std::dec << "; depth mask " << int(marks.depthMask);
}

// A new context's state, with the model-view matrix chosen as the view's size handler leaves it. The window has
// drawn frames before the test sees it: the state each of them found is this one.
const GlMarks kAsFound{1, 1, 1, GL_MODELVIEW, GL_TRUE};

GlMarks ReadMarks()
{
    GlMarks marks;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &marks.modelviewDepth);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &marks.projectionDepth);
    glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &marks.textureDepth);
    glGetIntegerv(GL_MATRIX_MODE, &marks.matrixMode);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &marks.depthMask);
    return marks;
}

TEST(FrameGlState, FramesOfASixtyFourShipRoundLeaveTheMatrixStacksAndTheDepthMaskAsTheyFoundThem)
{
    TestScene scene;
    CopyBundledSceneWithItsTuning(scene);
    TuTForm* frame = OpenGameWindow();
    TuTFormArea& view = *frame->GetView();
    GameRandomSequence() = GameRandomState::Seeded(1);
    StartRound(view, kShips, kFirstOfferedMinutes, kComputerFliesShip0, frame->GetParameters());
    ASSERT_TRUE(view.MakeContextCurrent());
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "before the frames";

    for (int f = 0; f < kFrames; ++f) {
        view.Tick(kFrameSeconds);
        ASSERT_TRUE(view.DrawFrame(kFrameSeconds));
        view.SwapBuffers();
    }
    EXPECT_EQ(ReadMarks(), kAsFound);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    CloseMainWindow(frame);
}

}  // namespace
