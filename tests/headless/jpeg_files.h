// jpeg_files.h -- small JPEG files made by libjpeg's encoder for the tests, and headers edited to claim more
#pragma once

#include <string>

// A 32 x 32 JPEG of grey noise: one component (grey), three (RGB) or four (CMYK), baseline or progressive,
// with a restart marker every restartInterval units (0: none).
std::string EncodedJpeg(int components, bool progressive, unsigned restartInterval = 0);

// The same file with a frame header that claims width x height: the rest of the picture is missing data.
std::string JpegClaiming(std::string bytes, int width, int height);
