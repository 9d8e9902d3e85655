// texture.cpp -- reads a picture and its companion and uploads them as one RGBA texture
#include "model/texture.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <GL/gl.h>

namespace {

constexpr GLint kFourComponents = 4;
constexpr unsigned char kOpaque = 255;

// A picture that cannot be decoded is reported by the image toolkit; the report goes to
// standard error at once instead of waiting as a message box that would stop the game.
class ImageErrorsToStderr {
public:
    ImageErrorsToStderr() : m_previous(wxLog::SetActiveTarget(&m_stderr)) {}
    ~ImageErrorsToStderr() { wxLog::SetActiveTarget(m_previous); }
    ImageErrorsToStderr(const ImageErrorsToStderr&) = delete;
    ImageErrorsToStderr& operator=(const ImageErrorsToStderr&) = delete;

private:
    wxLogStderr m_stderr;
    wxLog* m_previous;
};

// A picture larger than OpenGL takes is left out before any buffer is made for it.
bool FitsTexture(const wxImage& picture)
{
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    return picture.IsOk() && picture.GetWidth() <= maxSide && picture.GetHeight() <= maxSide;
}

// The toolkit's own readers of the other formats (BMP, TGA, PNM, ...) trust the headers of a broken
// file and can crash or stop at an assert; the JPEG and PNG readers rest on libjpeg and libpng.
wxImageHandler* DecoderFor(wxInputStream& stream)
{
    for (const wxBitmapType type : {wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_PNG}) {
        wxImageHandler* handler = wxImage::FindHandler(type);
        if (handler != nullptr && handler->CanRead(stream)) {
            return handler;
        }
    }
    return nullptr;
}

}  // namespace

wxImage ReadPicture(const wxString& path)
{
    wxImage image;
    if (!wxFileName::FileExists(path)) {
        return image;
    }
    ImageErrorsToStderr report;
    wxFileInputStream file(path);
    if (!file.IsOk()) {
        return image;
    }
    if (wxImageHandler* decoder = DecoderFor(file)) {
        image.LoadFile(file, decoder->GetType());
    } else {
        wxLogError("%s: not a JPEG or PNG picture", path);
    }
    return image;
}

wxString CompanionPath(const wxString& path)
{
    const size_t dot = path.rfind('.');
    if (dot == wxString::npos) {
        return "_alpha." + path;
    }
    return path.Left(dot) + "_alpha." + path.Mid(dot + 1);
}

std::vector<unsigned char> TextureBytes(const wxImage& picture, const wxImage& companion)
{
    if (!picture.IsOk()) {
        return {};
    }
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    const unsigned char* rgb = picture.GetData();
    const bool hasCompanion = companion.IsOk();
    const int companionWidth = hasCompanion ? companion.GetWidth() : 0;
    const int companionHeight = hasCompanion ? companion.GetHeight() : 0;
    const unsigned char* alphaRgb = hasCompanion ? companion.GetData() : nullptr;

    std::vector<unsigned char> bytes(size_t(width) * size_t(height) * 4);
    unsigned char* out = bytes.data();
    for (int row = height - 1; row >= 0; --row) {
        const bool rowCovered = row < companionHeight;
        for (int column = 0; column < width; ++column) {
            const unsigned char* pixel = rgb + (size_t(row) * width + column) * 3;
            *out++ = pixel[0];
            *out++ = pixel[1];
            *out++ = pixel[2];
            const bool covered = rowCovered && column < companionWidth;
            *out++ = covered ? alphaRgb[(size_t(row) * companionWidth + column) * 3] : kOpaque;
        }
    }
    return bytes;
}

void LoadTexture(const wxString& path, unsigned int& entry)
{
    wxImage picture = ReadPicture(path);
    if (!FitsTexture(picture)) {
        picture = wxImage();
    }
    const wxImage companion = ReadPicture(CompanionPath(path));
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
