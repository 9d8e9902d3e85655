// model_draw_test.cpp -- model objects drawn textured, translucent and as explosions, on real OpenGL
#include "model/model.h"
#include "tests/gui/gl_call_recorder.h"
#include "tests/gui/gl_test_canvas.h"
#include "view/object_draw.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What OpenGL's feedback mode reports for one vertex.
struct FedVertex {
    float x, y;           // window coordinates
    float r, g, b, a;
    float s, t;
};

// A triangle in the left half of the view with distinct per-vertex values.
ModelTriangle Triangle(int textureIndex, float shade = 0.5f)
{
    // Each vertex has its colour in a different channel and its own pair of texture coordinates,
    // so swapped vertices or mixed-up attributes show in the fed-back values.
    ModelTriangle t;
    t.SetPoint1({-1.0f, -1.0f, 0.0f});
    t.SetPoint2({0.0f, -1.0f, 0.0f});
    t.SetPoint3({-1.0f, 1.0f, 0.0f});
    t.SetColour1({shade, 0.0f, 0.0f});
    t.SetColour2({0.0f, shade, 0.0f});
    t.SetColour3({0.0f, 0.0f, shade});
    for (int k = 0; k < 3; ++k) {
        t.v[k].normal = {0.0f, 0.0f, 1.0f};
    }
    t.SetTexCoord1(0.0f, 0.75f);
    t.SetTexCoord2(0.25f, 0.75f);
    t.SetTexCoord3(0.0f, 1.0f);
    t.textureIndex = textureIndex;
    return t;
}

// Builds one triangle per index. Flags 7 include the draw bit; 5 is 7 without the bit of value 2,
// which makes an object that the two plain draw methods skip.
ModelObject ObjectOf(const std::vector<int>& textureIndices, int flags = 7)
{
    ModelObject object;
    object.flags = flags;
    for (int index : textureIndices) {
        object.AddTriangle(Triangle(index));
    }
    return object;
}

// Gives each test a current OpenGL context and a small texture table. Table entries 1 to 3 hold
// generated names and entry 0 stays 0, OpenGL's name for no texture of one's own.
class ModelDrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_canvas.MakeCurrent());
        glGenTextures(3, &m_table[1]);
        // Binding 0 matches the "current = 0" with which most tests start; the draw methods trust
        // that index and do not ask OpenGL.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    void TearDown() override { glDeleteTextures(3, &m_table[1]); }

    // Runs draw inside glBegin(GL_TRIANGLES)/glEnd in feedback mode and returns the vertices.
    std::vector<FedVertex> Feedback(const std::function<void()>& draw)
    {
        // A triangle takes 2 + 3 * 12 = 38 values, so the buffer has room for 107 of them. If it
        // overflowed, glRenderMode would return a negative number and the result would be empty.
        std::vector<GLfloat> buffer(4096);
        // OpenGL needs the buffer before feedback mode is entered and refuses to change it during
        // that mode.
        glFeedbackBuffer(GLsizei(buffer.size()), GL_4D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        glBegin(GL_TRIANGLES);
        draw();
        glEnd();
        // Leaving feedback mode returns the number of values written, not the number of vertices.
        const GLint size = glRenderMode(GL_RENDER);
        std::vector<FedVertex> vertices;
        // The stream is a token, a vertex count, then 12 values per vertex: x y z w, r g b a, s t
        // r q. For one triangle i goes from 0 to 2 and then, in steps of 12, to 38.
        for (GLint i = 0; i < size;) {
            EXPECT_EQ(buffer[i], GLfloat(GL_POLYGON_TOKEN));
            const int count = int(buffer[i + 1]);
            i += 2;
            for (int k = 0; k < count; ++k, i += 12) {
                const GLfloat* v = &buffer[i];
                // Skips z and w (2 and 3) and the last two texture coordinates (10 and 11).
                vertices.push_back({v[0], v[1], v[4], v[5], v[6], v[7], v[8], v[9]});
            }
        }
        return vertices;
    }

    GlTestCanvas m_canvas;
    unsigned int m_table[kTextureTableSize] = {};
};

}  // namespace

TEST_F(ModelDrawTest, TexturedTrianglesEmitEveryVertexInOrder)
{
    const ModelObject object = ObjectOf({0});
    // Holds the table index of the texture now bound. The draw methods read it to decide whether
    // to bind and write it back when they do, so a caller passes the same variable from one object
    // to the next.
    int current = 0;
    const std::vector<FedVertex> fed = Feedback([&] { object.DrawTextured(current, m_table); });
    ASSERT_EQ(fed.size(), 3u);
    // Viewport 64 x 64: (-1, -1) is the window's corner, (0, -1) its bottom middle.
    EXPECT_FLOAT_EQ(fed[0].x, 0.0f);
    EXPECT_FLOAT_EQ(fed[1].x, 32.0f);
    // (1 + 1) / 2 * 64 = 64: window y grows upwards in OpenGL.
    EXPECT_FLOAT_EQ(fed[2].y, 64.0f);
    EXPECT_FLOAT_EQ(fed[0].r, 0.5f);
    EXPECT_FLOAT_EQ(fed[1].g, 0.5f);
    EXPECT_FLOAT_EQ(fed[2].b, 0.5f);
    EXPECT_FLOAT_EQ(fed[2].a, 1.0f);
    EXPECT_FLOAT_EQ(fed[1].s, 0.25f);
    EXPECT_FLOAT_EQ(fed[2].t, 1.0f);
}

TEST_F(ModelDrawTest, TranslucentTrianglesHaveAlphaOneTenth)
{
    const ModelObject object = ObjectOf({0, 0});
    int current = 0;
    const std::vector<FedVertex> fed = Feedback([&] { object.DrawTranslucent(current, m_table); });
    ASSERT_EQ(fed.size(), 6u);
    for (const FedVertex& v : fed) {
        EXPECT_FLOAT_EQ(v.a, 0.1f);
    }
    // Index 3 is the first vertex of the second triangle. Translucent drawing changes the alpha
    // but leaves colours and texture coordinates alone.
    EXPECT_FLOAT_EQ(fed[3].r, 0.5f);
    EXPECT_FLOAT_EQ(fed[5].t, 1.0f);
}

TEST_F(ModelDrawTest, TexturesAreBoundOnlyWhenTheIndexChanges)
{
    struct Case {
        const char* name;
        std::vector<int> indices;
        int currentBefore;
        // The table indices whose textures must be bound, in that order.
        std::vector<int> boundIndices;
    };
    const Case cases[] = {
        {"same texture throughout", {0, 0, 0}, 0, {}},
        {"changes", {0, 2, 2, 3, 0}, 0, {2, 3, 0}},
        {"already current", {2, 2}, 2, {}},
        {"index outside the table draws untextured", {-1, 100, 1}, 1, {0, 1}},
        {"empty object", {}, 3, {}},
    };
    // In "changes", the first 0 is already current, 2 is bound once for two triangles, then 3 and
    // 0 follow: three bindings for five triangles. Outside the table, -1 and 100 both count as 0,
    // so starting from 1 the first binds 0, the second nothing, and the last binds 1 again.
    for (const Case& test : cases) {
        const ModelObject object = ObjectOf(test.indices);
        // Both methods have the same signature and must bind alike, so a member pointer runs the
        // cases through each.
        for (auto draw : {&ModelObject::DrawTextured, &ModelObject::DrawTranslucent}) {
            int current = test.currentBefore;
            GlCallRecorder recorder;
            glBegin(GL_TRIANGLES);
            (object.*draw)(current, m_table);
            glEnd();
            std::vector<std::string> expected = {"glBegin"};
            for (int index : test.boundIndices) {
                // OpenGL forbids glBindTexture between glBegin and glEnd, so a change of texture
                // has to close the running batch and open another.
                expected.insert(expected.end(),
                                {"glEnd", "glBindTexture " + std::to_string(m_table[index]), "glBegin"});
            }
            expected.push_back("glEnd");
            EXPECT_EQ(recorder.Calls(), expected) << test.name;
            EXPECT_EQ(current, test.boundIndices.empty() ? test.currentBefore : test.boundIndices.back()) << test.name;
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << test.name;
        }
    }
}

TEST_F(ModelDrawTest, ObjectsWithoutTheDrawBitEmitNothingExceptAsExplosions)
{
    const ModelObject object = ObjectOf({2}, 5);
    int current = 0;
    EXPECT_TRUE(Feedback([&] { object.DrawTextured(current, m_table); }).empty());
    EXPECT_TRUE(Feedback([&] { object.DrawTranslucent(current, m_table); }).empty());
    EXPECT_EQ(current, 0);
    // The same object without its draw bit still explodes: a destroyed ship's hull can be hidden
    // while its explosion runs. The triangle's texture is bound as well, which the skipped calls
    // above must not do.
    float age = 0.0f;
    EXPECT_EQ(Feedback([&] { object.DrawExplosion(0.05f, age, current, m_table); }).size(), 3u);
    EXPECT_EQ(current, 2);
}

TEST_F(ModelDrawTest, ExplosionsStepThroughTheAtlasTenCellsASecondWithOrWithoutTheirModel)
{
    struct Case {
        float age, dt;
        bool running;
        float ageAfter;
        float sShift, tShift;  // added to s, taken from t
    };
    const Case cases[] = {
        {0.0f, 0.25f, true, 0.25f, 0.5f, 0.0f},     // frame 2: column 2, row 0
        {0.0f, 0.0f, true, 0.0f, 0.0f, 0.0f},       // frame 0
        {0.3f, 0.15f, true, 0.45f, 0.0f, 0.25f},    // frame 4: column 0, row 1
        {1.3f, 0.2f, true, 1.5f, 0.75f, 0.75f},     // frame 15: the last cell
        {1.5f, 0.1f, true, 1.6f, 0.0f, 1.0f},       // exactly 1.6: frame 16, t lowered by a whole picture
        {1.55f, 0.1f, false, 0.0f, 0.0f, 0.0f},     // past the end: nothing drawn, age reset
        {NAN, 0.1f, false, 0.0f, 0.0f, 0.0f},
    };
    // The frame is the new age times ten, rounded down; four frames make a row, and a cell is 0.25
    // wide and high. So 0.3 + 0.15 = 0.45 gives frame 4, column 0 of row 1, and 1.3 + 0.2 = 1.5
    // gives frame 15, column 3 of row 3. NAN is listed because its comparisons come out false, so
    // a plain "age > limit" check would let such an explosion run on.
    const ModelObject object = ObjectOf({1, 1});
    for (const Case& test : cases) {
        float age = test.age;
        int current = 0;
        bool running = false;
        const std::vector<FedVertex> fed =
            Feedback([&] { running = object.DrawExplosion(test.dt, age, current, m_table); });
        EXPECT_EQ(running, test.running) << test.age << " + " << test.dt;
        EXPECT_FLOAT_EQ(age, test.ageAfter) << test.age << " + " << test.dt;
        // Asserted because the checks below index up to fed[5].
        ASSERT_EQ(fed.size(), test.running ? 6u : 0u) << test.age << " + " << test.dt;
        EXPECT_EQ(current, test.running ? 1 : 0);
        if (test.running) {
            // Vertices 4 and 5 belong to the second triangle, so the shift is seen to reach beyond
            // the first. For frame 15, s is 0.25 + 0.75 = 1 and t is 0.75 - 0.75 = 0.
            EXPECT_FLOAT_EQ(fed[4].s, 0.25f + test.sShift);
            EXPECT_FLOAT_EQ(fed[4].t, 0.75f - test.tShift);
            EXPECT_FLOAT_EQ(fed[5].t, 1.0f - test.tShift);
            EXPECT_FLOAT_EQ(fed[5].b, 0.5f);
            EXPECT_FLOAT_EQ(fed[5].a, 1.0f);
        }
    }
}

TEST_F(ModelDrawTest, TexturedDrawingShowsTheBoundTextureModulatedByTheColour)
{
    const unsigned char texel[4] = {200, 100, 50, 255};
    glBindTexture(GL_TEXTURE_2D, m_table[1]);
    // The default filter wants mipmaps; with the single level given here the texture would be
    // incomplete and drawing would go on as if untextured.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    // Unbound again, so the colour can reach the screen only if DrawTextured binds the texture
    // itself.
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_TEXTURE_2D);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    ModelObject object;
    ModelTriangle white = Triangle(1);
    for (int k = 0; k < 3; ++k) {
        white.v[k].colour = {1.0f, 1.0f, 1.0f};
    }
    white.SetPoint1({-1.0f, -1.0f, 0.0f});
    // With corners at 3 the triangle's long side runs through (1, 1), so it covers the whole view,
    // including the pixel read at (32, 32). White vertices leave the texel unchanged when
    // multiplied: 200 * 1 = 200.
    white.SetPoint2({3.0f, -1.0f, 0.0f});
    white.SetPoint3({-1.0f, 3.0f, 0.0f});
    object.AddTriangle(white);
    int current = 0;
    glBegin(GL_TRIANGLES);
    object.DrawTextured(current, m_table);
    glEnd();
    glDisable(GL_TEXTURE_2D);

    unsigned char pixel[4] = {};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 200);
    EXPECT_EQ(pixel[1], 100);
    EXPECT_EQ(pixel[2], 50);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
