// picture_size_test.cpp -- a picture's size read from its JPEG or PNG header, from the encoders' own files
// and from hand-made headers that a hostile file might hold
#include "model/picture_size.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <string>

namespace {

std::string Encoded(int width, int height, wxBitmapType type)
{
    if (wxImage::FindHandler(type) == nullptr) {
        wxInitAllImageHandlers();
    }
    wxImage image(width, height);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

struct SizeCase {
    const char* name;
    std::string bytes;
    wxBitmapType type;
    bool read;
    wxSize size;
};

TEST(PictureSize, ComesFromTheHeaderAloneAndTheStreamIsLeftWhereItWas)
{
    const std::string segmentsBeforeFrame = std::string("\xFF\xD8", 2) +
                                            std::string("\xFF\xE0\x00\x06JFIF", 8) +  // an application segment
                                            std::string("junk\xFF\xFF", 6) +          // stray bytes, fill bytes
                                            std::string("\xD0", 1) +                  // a restart marker, no length
                                            std::string("\xFF\xC2\x00\x11\x08\x65\x90\x00\x07", 9);
    const std::string pngHeader = std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR", 16);
    const SizeCase cases[] = {
        {"the JPEG encoder's file", Encoded(7, 5, wxBITMAP_TYPE_JPEG), wxBITMAP_TYPE_JPEG, true, {7, 5}},
        {"the PNG encoder's file", Encoded(7, 5, wxBITMAP_TYPE_PNG), wxBITMAP_TYPE_PNG, true, {7, 5}},
        {"a progressive frame after other segments", segmentsBeforeFrame, wxBITMAP_TYPE_JPEG, true, {7, 26000}},
        {"a PNG claiming 26000 x 3", pngHeader + std::string("\x00\x00\x65\x90\x00\x00\x00\x03", 8),
         wxBITMAP_TYPE_PNG, true, {26000, 3}},
        {"a scan before any frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), wxBITMAP_TYPE_JPEG, false, {}},
        {"a JPEG cut in its frame", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x65", 8), wxBITMAP_TYPE_JPEG, false, {}},
        {"a segment length below its own two bytes", std::string("\xFF\xD8\xFF\xC0\x00\x01", 6), wxBITMAP_TYPE_JPEG, false,
         {}},
        {"a PNG cut in its IHDR", pngHeader + std::string("\x00\x00", 2), wxBITMAP_TYPE_PNG, false, {}},
        {"a PNG side over the format's limit", pngHeader + std::string("\x80\x00\x00\x00\x00\x00\x00\x01", 8),
         wxBITMAP_TYPE_PNG, false, {}},
        {"a PNG asked for as a JPEG", Encoded(7, 5, wxBITMAP_TYPE_PNG), wxBITMAP_TYPE_JPEG, false, {}},
    };
    for (const SizeCase& c : cases) {
        const std::string prefix = "xyz";  // the picture need not start the stream
        const std::string bytes = prefix + c.bytes;
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        stream.SeekI(wxFileOffset(prefix.size()));
        const PictureFormat format = c.type == wxBITMAP_TYPE_PNG ? PictureFormat::Png : PictureFormat::Jpeg;
        PictureSize size;
        EXPECT_EQ(ReadPictureSize(stream, format, size), c.read) << c.name;
        if (c.read) {
            EXPECT_EQ(wxSize(size.width, size.height), c.size) << c.name;
        }
        EXPECT_EQ(stream.TellI(), wxFileOffset(prefix.size())) << c.name;
    }
}

}  // namespace
