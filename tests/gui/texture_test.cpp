// texture_test.cpp -- pictures and "_alpha." companions uploaded as RGBA textures on real OpenGL
#include "model/picture.h"
#include "model/gl/texture.h"
#include "tests/gui/gl_test_canvas.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <GL/gl.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Pictures written by the test, in a directory of its own.
class PictureDir {
public:
    const wxString& Path() const { return m_path; }

    // Rows top first, three bytes per pixel; saved losslessly as PNG.
    wxString Png(const wxString& name, int width, int height, std::vector<unsigned char> rgb) const
    {
        // The false skips clearing the pixels, since the copy below fills them: rgb has to be
        // exactly width * height * 3 bytes, 12 for a 2 x 2 picture.
        wxImage image(width, height, false);
        std::copy(rgb.begin(), rgb.end(), image.GetData());
        EXPECT_TRUE(image.SaveFile(m_path + name, wxBITMAP_TYPE_PNG));
        return m_path + name;
    }

private:
    TempDir m_dir;
    // Ends in a slash so that a file name can be appended as it is. Its initializer reads m_dir,
    // which therefore has to be declared before it.
    wxString m_path = wxString::FromUTF8(m_dir.String()) + "/";
};

// Level 0 of a texture as OpenGL holds it, four bytes per texel; a width of 0 means that the level
// has no image.
struct Texture {
    unsigned int name = 0;
    int width = 0, height = 0;
    std::vector<unsigned char> texels;
};

// Loads the picture and reads back what OpenGL holds.
Texture Load(const wxString& path)
{
    Texture texture;
    PixelBudget budget;
    // The queries below name no texture: they read whichever one is bound, so they depend on
    // LoadTexture leaving its own bound.
    LoadTexture(path, texture.name, budget);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texture.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texture.height);
    texture.texels.resize(size_t(texture.width) * texture.height * 4);
    // Without an image there is nothing to read back, and an empty vector has no storage to offer
    // as the target.
    if (!texture.texels.empty()) {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.texels.data());
    }
    return texture;
}

// Top-left, top-right, bottom-left, bottom-right.
const std::vector<unsigned char> kPicture2x2 = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};

class TextureTest : public testing::Test {
protected:
    // OpenGL calls need a current context. A fatal failure in SetUp makes googletest skip the
    // test's body, so no test runs without one.
    void SetUp() override { ASSERT_TRUE(m_canvas.MakeCurrent()); }

    GlTestCanvas m_canvas;
    PictureDir m_dir;
};

}  // namespace

TEST(TextureCompanion, PathsGetAlphaBeforeTheirLastDot)
{
    // The last dot is sought in the whole path, so a directory's dot counts when the file name has
    // none. With no dot at all, "_alpha." goes in front.
    const std::pair<wxString, wxString> cases[] = {
        {"/scene/radar.jpg", "/scene/radar_alpha.jpg"},
        {"hull.tar.png", "hull.tar_alpha.png"},
        {"/scene/radar", "_alpha./scene/radar"},
        {"/scene.v2/radar", "/scene_alpha.v2/radar"},
        {"", "_alpha."},
    };
    for (const auto& [path, companion] : cases) {
        EXPECT_EQ(CompanionPath(path), companion) << path;
    }
}

TEST(TextureBytes, SmallerOrMissingCompanionsLeaveUncoveredPixelsOpaque)
{
    // Each byte's value is its own index, which shows where a pixel went: pixel 3, the first of
    // the bottom row, is 9, 10, 11 and has to come out first.
    PicturePixels picture{3, 2, std::vector<unsigned char>(18)};
    for (int i = 0; i < 18; ++i) {
        picture.rgb[i] = static_cast<unsigned char>(i);
    }
    const PicturePixels companion{1, 1, {7, 0, 0}};
    // Bottom row (pixels 3..5) first; only the top-left pixel has a companion pixel.
    const std::vector<unsigned char> expected = {9,  10, 11, 255, 12, 13, 14, 255, 15, 16, 17, 255,
                                                 0,  1,  2,  7,   3,  4,  5,  255, 6,  7,  8,  255};
    EXPECT_EQ(TextureBytes(picture, companion), expected);

    std::vector<unsigned char> opaque = expected;
    // Byte 15 is the alpha of texel 3 (3 * 4 + 3), the picture's top-left pixel and the only one
    // the 1 x 1 companion covered.
    opaque[15] = 255;
    EXPECT_EQ(TextureBytes(picture, PicturePixels()), opaque);

    PicturePixels larger{5, 4, std::vector<unsigned char>(60)};  // black
    // A wider companion has to be stepped through by its own width: this is its pixel 7, while the
    // same place in the 3-wide picture is pixel 5. Using the picture's width would find black
    // there and give 0 instead of 99.
    larger.rgb[(1 * 5 + 2) * 3] = 99;                              // column 2 of row 1
    EXPECT_EQ(TextureBytes(picture, larger)[11], 99);  // column 2 of row 1, the bottom row
    // The top-left pixel is covered by a black companion pixel, so its alpha is 0 and not the 255
    // of an uncovered one.
    EXPECT_EQ(TextureBytes(picture, larger)[15], 0);
    EXPECT_TRUE(TextureBytes(PicturePixels(), companion).empty());
}

TEST_F(TextureTest, PictureIsUploadedBottomRowFirstWithCompanionAlpha)
{
    const wxString path = m_dir.Png("hull.png", 2, 2, kPicture2x2);
    // Alpha is the companion's red byte, and its rows are turned over together with the picture's:
    // 33, from the bottom-left pixel, belongs to the first texel.
    m_dir.Png("hull_alpha.png", 2, 2, {11, 0, 0, 22, 0, 0, 33, 0, 0, 44, 0, 0});
    const Texture texture = Load(path);
    EXPECT_NE(texture.name, 0u);
    ASSERT_EQ(texture.width, 2);
    ASSERT_EQ(texture.height, 2);
    // The top-left pixel is the third texel: s = 0, t = 1.
    const std::vector<unsigned char> expected = {70, 80, 90, 33, 100, 110, 120, 44, 10, 20, 30, 11, 40, 50, 60, 22};
    EXPECT_EQ(texture.texels, expected);

    GLint bound = 0, magFilter = 0, minFilter = 0, format = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(GLuint(bound), texture.name);
    EXPECT_EQ(magFilter, GL_LINEAR);
    // OpenGL's default minifying filter needs mipmaps, and a texture with level 0 alone is
    // incomplete under it, so this filter has to be set explicitly.
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(format, 4);  // four components, as given
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A scene's texture lines may name one picture many times: it is decoded once, and every line after the first
// gets the first one's texture, bound as a new one would be.
TEST_F(TextureTest, APictureNamedAgainKeepsItsFirstTexture)
{
    const wxString hull = m_dir.Png("hull.png", 2, 2, kPicture2x2);
    // The same pixels under another name have to get a texture of their own: sharing goes by file,
    // not by content.
    const wxString other = m_dir.Png("other.png", 2, 2, kPicture2x2);
    SceneTextures textures;
    unsigned int first = 0, different = 0, again = 0, byAnotherPath = 0;
    textures.Load(hull, first);
    textures.Load(other, different);
    textures.Load(hull, again);
    GLint bound = 0;
    // Read before the next load. The other picture was bound in between, so finding the first one
    // here shows that a repeated load binds it again.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    textures.Load(m_dir.Path() + "./hull.png", byAnotherPath);
    EXPECT_NE(first, 0u);
    EXPECT_NE(different, first);
    EXPECT_EQ(again, first);
    EXPECT_EQ(GLuint(bound), first) << "bound, as a new texture is";
    EXPECT_EQ(byAnotherPath, first) << "the same file by another path";
}

TEST_F(TextureTest, CompanionsDecideTheAlpha)
{
    struct Case {
        const char* name;
        int companionWidth, companionHeight;
        std::vector<unsigned char> companion;  // empty: no companion file
        std::vector<unsigned char> alphas;     // per texel, bottom row first
    };
    // In "smaller" the single companion pixel covers the picture's top-left pixel, which is texel
    // 2 with the bottom row first. Its red byte 5 becomes the alpha; 6 and 7 have no effect.
    const Case cases[] = {
        {"white", 2, 2, std::vector<unsigned char>(12, 255), {255, 255, 255, 255}},
        {"black", 2, 2, std::vector<unsigned char>(12, 0), {0, 0, 0, 0}},
        {"missing", 0, 0, {}, {255, 255, 255, 255}},
        {"smaller", 1, 1, {5, 6, 7}, {255, 255, 5, 255}},
    };
    for (const Case& test : cases) {
        const wxString name = wxString(test.name);
        // All cases share one directory, so each uses its own file name; otherwise "missing" would
        // find the companion an earlier case had written.
        const wxString path = m_dir.Png(name + ".png", 2, 2, kPicture2x2);
        if (!test.companion.empty()) {
            m_dir.Png(name + "_alpha.png", test.companionWidth, test.companionHeight, test.companion);
        }
        const Texture texture = Load(path);
        ASSERT_EQ(texture.texels.size(), 16u) << test.name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(texture.texels[i * 4 + 3], test.alphas[i]) << test.name << " texel " << i;
        }
    }
}

TEST_F(TextureTest, MissingOrBrokenPicturesStillGetATextureName)
{
    std::ofstream(m_dir.Path().utf8_string() + "broken.png") << "not a picture";
    m_dir.Png("folder.png_alpha.png", 1, 1, {1, 2, 3});
    // A directory with a picture's name: the path exists, yet there is no file to decode.
    wxFileName::Mkdir(m_dir.Path() + "folder.png");
    const wxString paths[] = {m_dir.Path() + "missing.png", m_dir.Path() + "broken.png", m_dir.Path() + "folder.png",
                              m_dir.Path() + "noextension"};
    std::vector<unsigned int> names;
    for (const wxString& path : paths) {
        const Texture texture = Load(path);
        EXPECT_NE(texture.name, 0u) << path;
        EXPECT_EQ(texture.width, 0) << path;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << path;
        names.push_back(texture.name);
    }
    // Load deletes no texture, so the first name is still taken when the second is made and the
    // two have to differ.
    EXPECT_NE(names[0], names[1]);
    // The decoder's complaint went to standard error, not into a message box waiting for idle time.
    wxLog::FlushActive();
}

TEST(TexturePixels, APictureOverTheLargestSideOrTheScenesPixelsIsLeftOutAndProblemsComePictureFirst)
{
    const PictureDir dir;
    const wxString wide = dir.Png("wide.png", 2, 1, {1, 2, 3, 4, 5, 6});
    PixelBudget budget;
    // The limit is inclusive: a picture 2 wide passes a largest side of 2 and is refused below at
    // 1. It takes 2 * 1 pixels from the budget.
    const TexturePixels fits = ReadTexturePixels(wide, 2, budget);
    EXPECT_EQ(fits.width, 2);
    EXPECT_EQ(fits.height, 1);
    EXPECT_EQ(fits.bytes.size(), 8u);
    EXPECT_TRUE(fits.problems.empty());
    EXPECT_EQ(budget.Left(), kMaxScenePixels - 2);
    const TexturePixels tooWide = ReadTexturePixels(wide, 1, budget);
    EXPECT_EQ(tooWide.width, 0);
    EXPECT_EQ(tooWide.height, 0);
    EXPECT_TRUE(tooWide.bytes.empty());

    // The companion is never uploaded, so OpenGL's largest side does not bound it.
    dir.Png("wide_alpha.png", 4, 1, {9, 0, 0, 8, 0, 0, 7, 0, 0, 6, 0, 0});
    const TexturePixels withCompanion = ReadTexturePixels(wide, 2, budget);
    ASSERT_EQ(withCompanion.bytes.size(), 8u);
    EXPECT_EQ(withCompanion.bytes[3], 9);
    EXPECT_EQ(withCompanion.bytes[7], 8);

    // Leaves one pixel, one fewer than the picture needs. The side limit is again 2, which it
    // passed before, so only the budget can refuse it now.
    budget.Spend(budget.Left() - 1, 0);
    const TexturePixels overBudget = ReadTexturePixels(wide, 2, budget);
    EXPECT_TRUE(overBudget.bytes.empty());
    ASSERT_FALSE(overBudget.problems.empty());
    EXPECT_EQ(overBudget.problems[0].path, wide);
    EXPECT_TRUE(overBudget.problems[0].text.Contains("leave 1 of the scene's")) << overBudget.problems[0].text;

    const wxString broken = dir.Path() + "broken.png";
    std::ofstream(broken.utf8_string()) << "not a picture";
    std::ofstream(CompanionPath(broken).utf8_string()) << "not a picture either";
    // A new budget, because the one above has a single pixel left and the point here is two files
    // that do not decode.
    PixelBudget fresh;
    const TexturePixels both = ReadTexturePixels(broken, 8, fresh);
    // Asserted before the indexing below: one problem for each file, the picture's ahead of its
    // companion's.
    ASSERT_EQ(both.problems.size(), 2u);
    EXPECT_EQ(both.problems[0].path, broken);
    EXPECT_EQ(both.problems[1].path, CompanionPath(broken));
}
