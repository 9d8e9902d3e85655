// texture.cpp -- uploads a picture and its companion as one RGBA texture
#include "model/gl/texture.h"

#include "model/picture.h"

#include <GL/gl.h>

namespace {

constexpr GLint kFourComponents = 4;

// A picture larger than OpenGL takes is left out before any buffer is made for it.
int LargestSide()
{
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    return maxSide;
}

}  // namespace

void LoadTexture(const wxString& path, unsigned int& entry, PixelBudget& budget)
{
    const TexturePixels pixels = ReadTexturePixels(path, LargestSide(), budget);
    // Goes to standard error, for the scene's author: a message box would stop the game.
    PrintProblems(pixels);

    glGenTextures(1, &entry);
    glBindTexture(GL_TEXTURE_2D, entry);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, kFourComponents, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.bytes.empty() ? nullptr : pixels.bytes.data());
}

void SceneTextures::Load(const wxString& path, unsigned int& entry)
{
    const auto [at, added] = m_loaded.emplace(SamePictureKey(path), 0u);
    if (added) {
        LoadTexture(path, at->second, m_budget);
    } else {
        glBindTexture(GL_TEXTURE_2D, at->second);
    }
    entry = at->second;
}
