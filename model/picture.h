// picture.h -- reading a picture and its "_alpha." companion as the game does: JPEG or PNG only, no display needed
#pragma once

#include "model/scene_budget.h"

#include <wx/string.h>

#include <vector>

enum class PictureStatus {
    Read,          // decoded; toolkitReport may still hold the decoder's complaints
    Missing,       // no regular file at the path: problem says what is there instead, or "no such file"
    NotJpegOrPng,  // another format, or none
    Undecodable,   // a JPEG or PNG header, but the decoder gave up
    TooLarge,      // a header over the largest side asked for, or over the pixels left: not decoded
};

// A picture's header may claim any size in a few bytes, so these are judged from the header, before
// anything is decoded. No picture with a larger side is decoded, whatever OpenGL takes.
constexpr int kMaxPictureSide = 16384;
// Nor one of more pixels: 16 Mi pixels (4096 x 4096, 8192 x 2048) is 64 MiB as a texture, and the
// decoders' own buffers for the worst such file (a progressive four-component JPEG) stay under 200 MiB.
constexpr long long kMaxPicturePixels = 16LL * 1024 * 1024;

// A decoded picture: three bytes per pixel (red, green, blue), the top row first.
struct PicturePixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool IsOk() const { return !rgb.empty(); }
};

struct PictureFile {
    PicturePixels image;  // valid only when status is Read
    PictureStatus status = PictureStatus::Missing;
    // For a picture that is missing or not read, what was found; for a read one, the decoder's complaints.
    wxString problem;
};

// The absolute path without "." and ".." steps: two paths that give the same name the same file, which
// a scene decodes once.
wxString SamePictureKey(const wxString& path);

// radar.jpg -> radar_alpha.jpg: the part before the last ".", "_alpha.", the part after it.
// A path without "." gets "_alpha." in front of the whole path.
wxString CompanionPath(const wxString& path);

// The picture at path, a JPEG or PNG file told by its content. Needs the image handlers
// registered; the decoders' messages are kept in the result instead of being logged. A picture
// whose header gives no size, a side over maxSide (at most kMaxPictureSide), more pixels than
// kMaxPicturePixels or than budget has left, is not decoded; one that is decoded spends from budget.
PictureFile ReadPicture(const wxString& path, int maxSide, PixelBudget& budget);

// A picture and its companion made ready for OpenGL, with what was wrong with them.
struct TexturePixels {
    int width = 0, height = 0;         // 0 x 0 for a picture that is missing, unreadable or too large
    std::vector<unsigned char> bytes;  // as TextureBytes gives them
    struct Problem {
        wxString path, text;
    };
    std::vector<Problem> problems;  // the picture's first, then the companion's
};

// Reads the picture at path and its companion and combines them. A picture with a side over maxSide
// (at most kMaxPictureSide), or over the pixels budget has left, is left out, as one that is missing.
// The companion is never uploaded, so only kMaxPictureSide bounds its sides.
TexturePixels ReadTexturePixels(const wxString& path, int maxSide, PixelBudget& budget);

// Each of the problems on standard error, for the scene's author.
void PrintProblems(const TexturePixels& pixels);

// Four bytes per pixel, the bottom row first, so that t = 0 is the picture's bottom edge.
// Alpha is the companion's red at the same column and row; 255 without a companion, and
// where a smaller companion does not reach. Empty for an invalid picture.
std::vector<unsigned char> TextureBytes(const PicturePixels& picture, const PicturePixels& companion);
