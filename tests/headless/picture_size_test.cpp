// picture_size_test.cpp -- a picture's size read from its JPEG or PNG header, from the encoders' own files
// and from hand-made headers that a hostile file might hold
#include "model/picture_size.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <optional>
#include <string>
#include <vector>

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

// The size read from bytes that hold one picture, or nothing.
std::optional<wxSize> SizeOf(const std::string& bytes, wxBitmapType type)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    const PictureFormat format = type == wxBITMAP_TYPE_PNG ? PictureFormat::Png : PictureFormat::Jpeg;
    PictureSize size;
    if (!ReadPictureSize(stream, format, size)) {
        return std::nullopt;
    }
    return wxSize(size.width, size.height);
}

const std::string kJpegStart("\xFF\xD8", 2);
const std::string kFrameBody("\x08\x00\x05\x00\x07", 5);  // precision 8, 5 rows of 7 columns
const wxSize kFrameSize(7, 5);

// A segment with its marker code and a length that counts itself.
std::string Segment(unsigned char code, const std::string& body)
{
    const size_t length = body.size() + 2;
    return std::string{'\xFF', char(code), char(length >> 8), char(length & 0xFF)} + body;
}

// Of the markers C0 to CF, the tables C4 (Huffman), C8 (reserved) and CC (arithmetic coding) are no frame
// headers: a table whose bytes would read as 9 rows of 11 columns is skipped for the frame after it.
TEST(PictureSize, OnlyStartOfFrameMarkersGiveTheSize)
{
    const std::string tableBody("\x08\x00\x09\x00\x0B", 5);
    for (int code = 0xC0; code <= 0xCF; ++code) {
        const bool table = code == 0xC4 || code == 0xC8 || code == 0xCC;
        const std::string bytes = kJpegStart + Segment(code, table ? tableBody : kFrameBody) +
                                  Segment(0xC0, kFrameBody);
        EXPECT_EQ(SizeOf(bytes, wxBITMAP_TYPE_JPEG), std::optional<wxSize>(kFrameSize)) << std::hex << code;
    }
}

// Markers without a length of their own are passed over as two bytes; the walk then finds the frame.
TEST(PictureSize, MarkersWithoutALengthAreSkippedAlone)
{
    struct Case {
        const char* name;
        std::string before;  // between the start of image and the frame
    };
    std::vector<Case> cases = {
        {"a stuffed zero byte (FF00)", std::string("\xFF\x00", 2)},
        {"TEM", std::string("\xFF\x01", 2)},
        {"a second start of image", kJpegStart},
        {"fill bytes before a marker", std::string("\xFF\xFF\xFF\xE1\x00\x02", 6)},
    };
    for (int code = 0xD0; code <= 0xD7; ++code) {
        cases.push_back({"a restart marker", std::string{'\xFF', char(code)}});
    }
    for (const Case& c : cases) {
        const std::string bytes = kJpegStart + c.before + Segment(0xC0, kFrameBody);
        EXPECT_EQ(SizeOf(bytes, wxBITMAP_TYPE_JPEG), std::optional<wxSize>(kFrameSize)) << c.name;
    }
}

// No size where the header gives none, though a well-formed frame follows in the bytes.
TEST(PictureSize, NoSizeFromAFrameTheHeaderDoesNotReach)
{
    const std::string frame = Segment(0xC0, kFrameBody);
    const std::string frameMarker("\xFF\xC0", 2);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a frame after the first scan", kJpegStart + Segment(0xDA, "") + frame},
        {"a frame after the end of image", kJpegStart + std::string("\xFF\xD9", 2) + frame},
        {"a frame header of length 0", kJpegStart + frameMarker + std::string("\x00\x00", 2) + kFrameBody},
        {"a frame header of length 1", kJpegStart + frameMarker + std::string("\x00\x01", 2) + kFrameBody},
        {"no start of image", frame},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SizeOf(c.bytes, wxBITMAP_TYPE_JPEG), std::nullopt) << c.name;
    }
}

// A PNG's size is that of its IHDR chunk, which must come first.
TEST(PictureSize, PngSizeComesFromAnIhdrChunkFirst)
{
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    const std::string length("\x00\x00\x00\x0d", 4);
    const std::string sides("\x00\x00\x00\x07\x00\x00\x00\x05", 8);
    EXPECT_EQ(SizeOf(signature + length + "IHDR" + sides, wxBITMAP_TYPE_PNG), std::optional<wxSize>(kFrameSize));
    EXPECT_EQ(SizeOf(signature + length + "tEXt" + sides, wxBITMAP_TYPE_PNG), std::nullopt);
    EXPECT_EQ(SizeOf(signature.substr(0, 7) + "x" + length + "IHDR" + sides, wxBITMAP_TYPE_PNG), std::nullopt);
}

}  // namespace
