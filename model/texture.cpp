// texture.cpp -- uploads a picture and its companion as one RGBA texture
#include "model/texture.h"

#include "model/picture.h"
#include "model/scene_problem.h"

#include <GL/gl.h>

namespace {

constexpr GLint kFourComponents = 4;

// A picture larger than OpenGL takes is left out before any buffer is made for it.
bool FitsTexture(const wxImage& picture)
{
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    return picture.IsOk() && picture.GetWidth() <= maxSide && picture.GetHeight() <= maxSide;
}

// Goes to standard error at once, for the scene's author: a message box would stop the game.
PictureFile ReadReported(const wxString& path)
{
    PictureFile picture = ReadPicture(path);
    if (!picture.problem.empty()) {
        PrintProblem(path, 0, picture.problem);
    }
    return picture;
}

}  // namespace

void LoadTexture(const wxString& path, unsigned int& entry)
{
    wxImage picture = ReadReported(path).image;
    if (!FitsTexture(picture)) {
        picture = wxImage();
    }
    const wxImage companion = ReadReported(CompanionPath(path)).image;
    const std::vector<unsigned char> bytes = TextureBytes(picture, companion);
    const GLsizei width = picture.IsOk() ? picture.GetWidth() : 0;
    const GLsizei height = picture.IsOk() ? picture.GetHeight() : 0;

    glGenTextures(1, &entry);
    glBindTexture(GL_TEXTURE_2D, entry);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, kFourComponents, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bytes.empty() ? nullptr : bytes.data());
}
