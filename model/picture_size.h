// picture_size.h -- a JPEG's or PNG's width and height, read from its header without decoding it
#pragma once

#include <wx/stream.h>

enum class PictureFormat { Jpeg, Png };

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size that the header gives: a JPEG's first frame marker (SOFn) or a PNG's IHDR chunk, read
// from the stream's position, which is restored. false when the header gives none (or another type).
bool ReadPictureSize(wxInputStream& stream, PictureFormat format, PictureSize& size);
