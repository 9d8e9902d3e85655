// picture.h -- reading a picture and its "_alpha." companion as the game does: JPEG or PNG only, no display needed
#pragma once

#include <wx/string.h>

#include <vector>

enum class PictureStatus {
    Read,          // decoded; toolkitReport may still hold the decoder's complaints
    Missing,       // no regular file at the path
    NotJpegOrPng,  // another format, or none
    Undecodable,   // a JPEG or PNG header, but the decoder gave up
    TooLarge,      // a header whose width or height is over the largest side asked for: not decoded
};

// No picture with a larger side is decoded, whatever OpenGL takes: 16384 x 16384 pixels already
// take 1 GiB as a texture. A picture's header may claim any size in a few bytes.
constexpr int kMaxPictureSide = 16384;

// A decoded picture: three bytes per pixel (red, green, blue), the top row first.
struct PicturePixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool IsOk() const { return !rgb.empty(); }
};

struct PictureFile {
    PicturePixels image;  // valid only when status is Read
    PictureStatus status = PictureStatus::Missing;
    // For a picture that is there but not read, what was found; for a read one, the decoder's complaints.
    wxString problem;
};

// radar.jpg -> radar_alpha.jpg: the part before the last ".", "_alpha.", the part after it.
// A path without "." gets "_alpha." in front of the whole path.
wxString CompanionPath(const wxString& path);

// The picture at path, a JPEG or PNG file told by its content. Needs the image handlers
// registered; the toolkit's messages are kept in the result instead of being logged. A picture
// whose header gives no size, or a side over maxSide (at most kMaxPictureSide), is not decoded.
PictureFile ReadPicture(const wxString& path, int maxSide);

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
// (at most kMaxPictureSide) is left out, as one that is missing.
TexturePixels ReadTexturePixels(const wxString& path, int maxSide);

// Each of the problems on standard error, for the scene's author.
void PrintProblems(const TexturePixels& pixels);

// Four bytes per pixel, the bottom row first, so that t = 0 is the picture's bottom edge.
// Alpha is the companion's red at the same column and row; 255 without a companion, and
// where a smaller companion does not reach. Empty for an invalid picture.
std::vector<unsigned char> TextureBytes(const PicturePixels& picture, const PicturePixels& companion);
