// jpeg_files.cpp -- libjpeg's encoder into memory
#include "tests/headless/jpeg_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

// Makes small JPEG byte strings with libjpeg and rewrites the size in finished ones. The encoder
// maps the component count to a colour space, feeds a fixed arithmetic pattern row by row and
// copies libjpeg's buffer into a string. The second function replaces only four header bytes of
// such a string, so the scan data stays that of the encoded picture.
J_COLOR_SPACE ColourSpaceOf(int components)
{
    switch (components) {
    case 1:
        return JCS_GRAYSCALE;
    case 3:
        return JCS_RGB;
    default:
        return JCS_CMYK;
    }
}

}  // namespace

std::string EncodedJpeg(int components, bool progressive, unsigned restartInterval)
{
    constexpr int kSide = 32;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // A null buffer with size 0 makes libjpeg allocate one with malloc, which the caller has to
    // free.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = kSide;
    info.image_height = kSide;
    info.input_components = components;
    info.in_color_space = ColourSpaceOf(components);
    jpeg_set_defaults(&info);
    if (progressive) {
        jpeg_simple_progression(&info);
    }
    // Set after jpeg_set_defaults, which resets the interval to 0.
    info.restart_interval = restartInterval;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(kSide) * components);
    for (int y = 0; y < kSide; ++y) {
        for (size_t x = 0; x < row.size(); ++x) {
            row[x] = static_cast<unsigned char>((x * 37 + size_t(y) * 91) % 251);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}

std::string JpegClaiming(std::string bytes, int width, int height)
{
    for (const char* frame : {"\xFF\xC0", "\xFF\xC2"}) {
        const size_t at = bytes.find(frame);
        if (at != std::string::npos) {
            // Height comes first and both are big-endian: a height of 300 is 01 2C.
            const char size[] = {char(height >> 8), char(height), char(width >> 8), char(width)};
            bytes.replace(at + 5, 4, size, 4);
            return bytes;
        }
    }
    ADD_FAILURE() << "no frame header";
    return bytes;
}
