// jpeg_decoder.h -- decodes a JPEG file through libjpeg within a memory and scan bound, keeping its complaints
#pragma once

#include "model/picture_size.h"
#include "model/scene_budget.h"

#include <wx/image.h>
#include <wx/string.h>

// libjpeg's own buffers for one picture (a progressive file keeps every coefficient of the picture) stay
// within this; a file that would need more is given up with libjpeg's message.
constexpr long kMaxJpegDecoderBytes = 256L * 1024 * 1024;
// Each scan of a progressive file passes over the whole picture again; real encoders write about ten.
constexpr int kMaxJpegScans = 100;

// Decodes the JPEG file open at descriptor, from its start, into image, as RGB (greyscale and CMYK converted);
// the descriptor stays open. libjpeg's warnings and the error that stops it go to complaints, in its own words,
// instead of standard error. Each scan spends the samples it passes over from budget. False when the decoder
// gave up, libjpeg's frame is not of the size judged from the header, a scan would pass over more samples than
// budget has left, or the memory for the picture could not be had.
bool DecodeJpeg(int descriptor, const PictureSize& judged, wxImage& image, wxString& complaints, PixelBudget& budget);
