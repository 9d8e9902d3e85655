// gl_model_load_host_test.cpp -- the game's loading host: pictures become textures, bad files a box
#include "view/gl_model_load_host.h"
#include "model/gl/texture.h"
#include "tests/gui/gl_test_canvas.h"
#include "tools/harness/message_box_catcher.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include <GL/gl.h>

// Loads models through a GlModelLoadHost and checks what the host makes of failures and pictures.
// A path that does not exist has to give one error box and a false result, with no context made
// current. A model written to a temporary directory has to fill the texture table, which takes a
// current OpenGL context.
TEST(GlModelLoadHost, UnreadableModelFilesShowTheFatalErrorBox)
{
    Model model;
    unsigned int table[kTextureTableSize] = {};
    int counter = 0;
    SceneTextures textures;
    GlModelLoadHost host(textures);
    const MessageBoxCatcher boxes;
    const bool loaded = model.Load("/nonexistent/ship.kzm", table, counter, host);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(boxes.Count(), 1);
    const CaughtBox& box = boxes.Boxes().front();
    EXPECT_EQ(box.message, "Open failed");
    EXPECT_EQ(box.caption, "Fatal error");
    EXPECT_EQ(box.style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
    EXPECT_EQ(box.parent, nullptr);
}

TEST(GlModelLoadHost, ModelPicturesBecomeTexturesInTheTable)
{
    GlTestCanvas canvas;
    ASSERT_TRUE(canvas.MakeCurrent());
    const TempDir temp;
    const wxString dir = wxString::FromUTF8(temp.String()) + "/";
    ASSERT_TRUE(wxImage(3, 2).SaveFile(dir + "hull.png", wxBITMAP_TYPE_PNG));
    // Three names: a picture that exists, one that does not, and the first again spelled with
    // "./", so comparing the spelling alone would not find the repeat.
    temp.Write("ship.kzm",
               "ver3data=3\n\n\n\n[TEXTURES]\nhull.png\nmissing.png\n./hull.png\n[END]\n[TRIANGLES]\n"
               "0,0,0,1,0,0,0,1,0,1,1,1,1,1,1,1,1,1,0,0,1,0,0,1,0,0,1,1,0,0,1,0,0,1,1\n[END]\n");

    Model model;
    unsigned int table[kTextureTableSize] = {};
    int counter = 0;
    SceneTextures textures;
    GlModelLoadHost host(textures);
    EXPECT_TRUE(model.Load(dir + "ship.kzm", table, counter, host));
    // The missing and the repeated picture take an entry too, and the entries start at table[1].
    EXPECT_EQ(counter, 3);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, table[1]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    // The width of 3 shows that hull.png itself was uploaded.
    EXPECT_EQ(width, 3);
    EXPECT_NE(table[2], 0u);
    EXPECT_NE(table[2], table[1]);
    // The same file named again is not decoded again: its entry holds the first texture.
    EXPECT_EQ(table[3], table[1]);
    EXPECT_EQ(model.body->triangles[0]->textureIndex, 1);
}
