// picture_size.h -- a JPEG's or PNG's width and height, read from its header without decoding it
#pragma once

#include <wx/gdicmn.h>
#include <wx/stream.h>

// The size that the header gives: a JPEG's first frame marker (SOFn) or a PNG's IHDR chunk, read
// from the stream's position, which is restored. false when the header gives none (or another type).
bool ReadPictureSize(wxInputStream& stream, wxBitmapType type, wxSize& size);
