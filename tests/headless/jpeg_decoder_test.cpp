// jpeg_decoder_test.cpp -- small JPEG files that break one of libjpeg's or the decoder's own limits each: every
// one is refused with its file named, or read within the bounds with the decoder's complaint kept
#include "model/jpeg_decoder.h"
#include "model/picture.h"
#include "model/regular_file.h"
#include "tests/headless/jpeg_files.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>

namespace {

// Where the segment with this marker (the byte after 0xFF) starts; the frame's and tables' first ones.
size_t Segment(const std::string& bytes, char marker)
{
    const size_t at = bytes.find(std::string("\xFF", 1) + marker);
    EXPECT_NE(at, std::string::npos) << "no marker " << int(static_cast<unsigned char>(marker));
    return at;
}

// The file with the byte at offset from the start of the marker's first segment set to value.
std::string WithByte(std::string bytes, char marker, size_t offset, unsigned char value)
{
    bytes[Segment(bytes, marker) + offset] = char(value);
    return bytes;
}

constexpr char kFrame = '\xC0';
constexpr char kProgressiveFrame = '\xC2';
constexpr char kHuffmanTable = '\xC4';
constexpr char kQuantTable = '\xDB';
constexpr char kScan = '\xDA';
// Offsets in a frame header: precision, height, width, component count, then each component's id,
// sampling factors (horizontal in the high four bits) and quantisation table.
constexpr size_t kPrecision = 4, kWidthLow = 8, kComponentCount = 9, kFirstSampling = 11, kFirstQuantTable = 12;
// A table segment's class and number, and the first of a Huffman table's sixteen code counts.
constexpr size_t kTableNumber = 4, kFirstCodeCount = 5;
// A scan header's first component id.
constexpr size_t kFirstScanComponent = 5;

// The file cut in the middle of its scans' data, after every header.
std::string CutInItsScans(const std::string& bytes)
{
    const size_t scan = bytes.find("\xFF\xDA");
    return bytes.substr(0, scan + (bytes.size() - scan) / 2);
}

// The file with a restart interval of one unit declared before its scan, whose data has no restart marker.
std::string WithUnwrittenRestarts(std::string bytes)
{
    return bytes.insert(Segment(bytes, kScan), std::string("\xFF\xDD\x00\x04\x00\x01", 6));
}

// The progressive file with its last scan (and the tables written just for it) repeated until it has `scans`.
std::string WithScans(int scans)
{
    std::string bytes = EncodedJpeg(3, true);
    const size_t end = bytes.rfind("\xFF\xD9");
    const size_t last = bytes.rfind("\xFF\xDA");
    const size_t before = bytes.rfind("\xFF\xDA", last - 1);
    const size_t tables = bytes.rfind("\xFF\xC4", last);
    const size_t from = tables != std::string::npos && tables > before ? tables : last;
    int count = 0;
    for (size_t at = bytes.find("\xFF\xDA"); at != std::string::npos; at = bytes.find("\xFF\xDA", at + 2)) {
        ++count;
    }
    const std::string repeated = bytes.substr(from, end - from);
    std::string more;
    for (; count < scans; ++count) {
        more += repeated;
    }
    return bytes.insert(end, more);
}

// The file with a frame of `components` components, each at full resolution with table 0.
std::string WithComponents(int components)
{
    std::string bytes = EncodedJpeg(3, false);
    const size_t frame = Segment(bytes, kFrame);
    std::string header = std::string("\xFF\xC0", 2) + char(0) + char(8 + 3 * components) +
                         bytes.substr(frame + kPrecision, kComponentCount - kPrecision) + char(components);
    for (int k = 1; k <= components; ++k) {
        header += std::string{char(k), '\x11', '\x00'};
    }
    const size_t length =
        size_t(static_cast<unsigned char>(bytes[frame + 2]) << 8 | static_cast<unsigned char>(bytes[frame + 3]));
    return bytes.replace(frame, 2 + length, header);
}

struct DecoderCase {
    const char* name;
    std::string bytes;
    bool read;
    const char* complaint;  // in libjpeg's words or ours; "" for none
};

class JpegDecoderFiles : public testing::Test {
protected:
    void SetUp() override
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr) {
            wxInitAllImageHandlers();
        }
    }

    std::string Written(const std::string& name, const std::string& bytes) const
    {
        return m_dir.Write(name + ".jpg", bytes);
    }

private:
    TempDir m_dir;
};

TEST_F(JpegDecoderFiles, EachLimitRefusesWithTheFileNamedOrReadsWithinBounds)
{
    const std::string baseline = EncodedJpeg(3, false);
    const std::string progressive = EncodedJpeg(3, true);
    const std::string restarting = EncodedJpeg(3, false, 1);
    const DecoderCase cases[] = {
        {"the encoder's own file", baseline, true, ""},
        {"a progressive file", progressive, true, ""},
        {"a CMYK file", EncodedJpeg(4, true), true, ""},
        {"a greyscale file", EncodedJpeg(1, false), true, ""},
        {"cut in half", CutInItsScans(baseline), true, "Premature end of JPEG file"},
        {"a progressive file cut in half", CutInItsScans(progressive), true, "Premature end of JPEG file"},
        {"a restart marker after every unit", restarting, true, ""},
        {"a restart marker out of turn", WithByte(restarting, '\xD0', 1, 0xD3), true, "Corrupt JPEG data"},
        {"restarts declared but not written", WithUnwrittenRestarts(baseline), true, "Corrupt JPEG data"},
        {"as many scans as are read", WithScans(kMaxJpegScans), true, "Inconsistent progression sequence"},
        {"one scan more", WithScans(kMaxJpegScans + 1), false, "more than 100 scans"},
        {"12-bit samples", WithByte(baseline, kFrame, kPrecision, 12), false, "precision 12"},
        {"lossless coding", WithByte(progressive, kProgressiveFrame, 1, 0xC3), false, "SOF type"},
        {"no width", WithByte(WithByte(baseline, kFrame, kWidthLow, 0), kFrame, kWidthLow - 1, 0), false, "Empty"},
        {"five components", WithComponents(5), false, "color conversion"},
        {"eleven components", WithComponents(11), false, "Too many color components"},
        {"a sampling factor of 0", WithByte(baseline, kFrame, kFirstSampling, 0x01), false, "sampling factors"},
        {"a sampling factor of 5", WithByte(baseline, kFrame, kFirstSampling, 0x51), false, "sampling factors"},
        {"sixteen blocks of one component in a scan's unit", WithByte(baseline, kFrame, kFirstSampling, 0x44), false,
         "Sampling factors too large"},
        {"a quantisation table numbered 4", WithByte(baseline, kQuantTable, kTableNumber, 0x04), false, "DQT index"},
        {"a component's quantisation table never given", WithByte(baseline, kFrame, kFirstQuantTable, 0x03), false,
         "Quantization table 0x03 was not defined"},
        {"a Huffman table numbered 4", WithByte(baseline, kHuffmanTable, kTableNumber, 0x04), false, "DHT index"},
        {"a Huffman table of more than 256 codes", WithByte(baseline, kHuffmanTable, kFirstCodeCount + 15, 0xFF), false,
         "Huffman table"},
        {"a scan of a component the frame lacks", WithByte(baseline, kScan, kFirstScanComponent, 9), false,
         "component ID"},
    };
    for (const DecoderCase& c : cases) {
        const std::string path = Written(c.name, c.bytes);
        PixelBudget budget;
        const TexturePixels pixels = ReadTexturePixels(wxString::FromUTF8(path), kMaxPictureSide, budget);
        EXPECT_EQ(pixels.width > 0, c.read) << c.name;
        ASSERT_EQ(pixels.problems.empty(), std::string(c.complaint).empty()) << c.name;
        if (!pixels.problems.empty()) {
            EXPECT_EQ(pixels.problems[0].path.utf8_string(), path) << c.name;
            EXPECT_NE(pixels.problems[0].text.utf8_string().find(c.complaint), std::string::npos)
                << c.name << ": " << pixels.problems[0].text;
        }
    }
}

// libjpeg's usual progressive script for three components passes over 8 samples a pixel: 32 x 32 pixels of
// which the colour is at half resolution, ten scans. One sample less than that and the picture is not read, and
// nothing is left for the next.
TEST_F(JpegDecoderFiles, ScansSpendTheScenesSamplesUntilTheyRunOut)
{
    const int pixels = 32 * 32;
    const wxString progressive = wxString::FromUTF8(Written("progressive", EncodedJpeg(3, true)));
    const wxString baseline = wxString::FromUTF8(Written("baseline", EncodedJpeg(3, false)));
    for (const long long missing : {0LL, 1LL}) {
        PixelBudget budget(2 * pixels);
        ASSERT_TRUE(budget.SpendScan(budget.ScanSamplesLeft() - 8 * pixels + missing));
        const TexturePixels read = ReadTexturePixels(progressive, kMaxPictureSide, budget);
        EXPECT_EQ(read.width > 0, missing == 0) << missing;
        EXPECT_EQ(budget.ScanSamplesLeft(), 0) << missing;
        if (missing > 0) {
            ASSERT_EQ(read.problems.size(), 1u);
            EXPECT_EQ(read.problems[0].path, progressive);
            EXPECT_EQ(read.problems[0].text, "its scans pass over more samples than the scene has left to decode");
        }
        const TexturePixels next = ReadTexturePixels(baseline, kMaxPictureSide, budget);
        EXPECT_EQ(next.width, 0) << missing;
        ASSERT_EQ(next.problems.size(), 1u);
        EXPECT_EQ(next.problems[0].path, baseline);
    }
}

// The scene's pictures are read from so many bytes of files: one that needs a byte more is not decoded.
TEST_F(JpegDecoderFiles, AFileOverTheScenesBytesLeftIsNotDecoded)
{
    const std::string bytes = EncodedJpeg(3, false);
    const wxString path = wxString::FromUTF8(Written("picture", bytes));
    for (const long long missing : {0LL, 1LL}) {
        PixelBudget budget;
        budget.Spend(0, budget.FileBytesLeft() - (long long)bytes.size() + missing);
        const TexturePixels read = ReadTexturePixels(path, kMaxPictureSide, budget);
        EXPECT_EQ(read.width > 0, missing == 0) << missing;
        EXPECT_EQ(read.problems.size(), size_t(missing)) << missing;
        if (missing > 0) {
            EXPECT_EQ(read.problems[0].path, path);
            EXPECT_TRUE(read.problems[0].text.StartsWith(wxString::Format("a file of %zu bytes: ", bytes.size())))
                << read.problems[0].text;
        }
    }
}

// Judged from the header: the sides, the pixels of one picture and the scene's pixels left, each at its bound
// and one past it. The files hold one unit of data; the rest of the picture is missing, which the decoder says.
TEST_F(JpegDecoderFiles, ThePixelBoundsAreJudgedFromTheHeaderAtTheirEdges)
{
    const long long side = kMaxPictureSide;
    const long long square = 4096;
    static_assert(4096LL * 4096 == kMaxPicturePixels, "the largest square picture");
    const struct {
        int width, height;
        long long sceneLeft;  // of the scene's pixels
        const char* refusal;  // "" for a picture that is decoded
    } cases[] = {
        {int(square), int(square), kMaxScenePixels, ""},
        {int(side), int(kMaxPicturePixels / side), kMaxScenePixels, ""},
        {int(square), int(square) + 1, kMaxScenePixels,
         "4096 x 4097: pictures of more than 16777216 pixels are not read"},
        {int(side) + 1, 1, kMaxScenePixels, "16385 x 1: sides over 16384 are not read"},
        {int(square), 1024, square * 1024, ""},
        {int(square), 1024, square * 1024 - 1, "4096 x 1024: the pictures read before it leave 4194303 of the scene's"},
    };
    const std::string baseline = EncodedJpeg(3, false);
    for (const auto& c : cases) {
        const wxString path = wxString::FromUTF8(Written("claiming", JpegClaiming(baseline, c.width, c.height)));
        PixelBudget budget;
        budget.Spend(budget.Left() - c.sceneLeft, 0);
        const TexturePixels read = ReadTexturePixels(path, kMaxPictureSide, budget);
        const std::string refusal = c.refusal;
        EXPECT_EQ(read.width, refusal.empty() ? c.width : 0) << c.width << " x " << c.height;
        ASSERT_EQ(read.problems.size(), 1u) << c.width << " x " << c.height;
        EXPECT_EQ(read.problems[0].path, path);
        const std::string text = read.problems[0].text.utf8_string();
        EXPECT_EQ(text.rfind(refusal.empty() ? "Corrupt JPEG data" : refusal, 0), 0u) << text;
    }
}

// The decoder reads the open file again from its start: one whose frame is not of the size judged from its header
// is not decoded, whatever libjpeg would make of it, and another file put at the path since changes nothing.
TEST_F(JpegDecoderFiles, TheFileJudgedIsTheFileDecoded)
{
    const wxString path = wxString::FromUTF8(Written("judged", EncodedJpeg(3, false)));
    const PictureSize sizes[] = {{32, 32}, {31, 32}, {32, 31}, {16, 64}};
    for (const PictureSize& judged : sizes) {
        const RegularFile file(path);
        wxImage image;
        wxString complaints;
        PixelBudget budget;
        const bool same = judged.width == 32 && judged.height == 32;
        EXPECT_EQ(DecodeJpeg(file.Descriptor(), judged, image, complaints, budget), same)
            << judged.width << " x " << judged.height;
        EXPECT_EQ(image.IsOk(), same);
        EXPECT_EQ(complaints.Contains("not of the size its header gave"), !same) << complaints;
    }
    const RegularFile file(path);
    char header[16];
    ASSERT_EQ(read(file.Descriptor(), header, sizeof header), ssize_t(sizeof header));  // as the judging reads it
    std::filesystem::rename(Written("other", "not a picture"), path.utf8_string());
    wxImage image;
    wxString complaints;
    PixelBudget budget;
    EXPECT_TRUE(DecodeJpeg(file.Descriptor(), {32, 32}, image, complaints, budget)) << complaints;
    EXPECT_EQ(image.GetWidth(), 32);
}

// The pixel bounds keep such a file from the decoder; the decoder keeps to its own bound when called alone.
TEST_F(JpegDecoderFiles, ProgressiveBuffersOverTheBoundAreRefusedBeforeTheyAreMade)
{
    constexpr int kSide = 8192;  // four components of two-byte coefficients: 512 MiB
    const std::string path = Written("large", JpegClaiming(EncodedJpeg(4, true), kSide, kSide));
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    wxImage image;
    wxString complaints;
    PixelBudget unbounded(std::numeric_limits<long long>::max() / kScanSamplesPerPixel);
    EXPECT_FALSE(DecodeJpeg(RegularFile(wxString::FromUTF8(path)).Descriptor(), {kSide, kSide}, image, complaints,
                            unbounded));
    EXPECT_FALSE(complaints.empty());
    EXPECT_FALSE(image.IsOk());
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT((after.ru_maxrss - before.ru_maxrss) * 1024L, kMaxJpegDecoderBytes) << complaints;
}

}  // namespace
