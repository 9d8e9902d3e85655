// texture_pixels_fuzzer.cpp -- the picture and companion step of the texture loader on pictures of
// any size: made from raw bytes, or decoded by the toolkit's image handlers from any bytes
//
// Input: byte 0 chooses the way. Raw: bytes 1-4 are the picture's and the companion's width and
// height (0 makes an invalid image), the rest their pixels. Decoded: bytes 1-2 are the length of
// the picture's file, the rest the picture's file followed by the companion's file; both are read
// by the loader's own picture reader, the decoders' messages kept with them. Either way the whole
// input also goes through the header reader as a JPEG and as a PNG.
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_file.h"
#include "model/picture.h"
#include "model/picture_size.h"

#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kMaxRawSide = 40;
// What the game's budget refuses is refused before decoding; a small budget keeps the runs quick.
constexpr long long kDecodedPixels = 1 << 12;
constexpr size_t kMaxCheckedPixels = 1 << 20;
constexpr unsigned char kOpaque = 255;

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    size_t Left() const { return m_size - m_at; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    const uint8_t* Take(size_t count)
    {
        const uint8_t* first = m_data + m_at;
        m_at += std::min(count, Left());
        return first;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Pixels repeat the input's bytes; a picture of zero width or height stays invalid.
PicturePixels RawImage(int width, int height, Input& input)
{
    PicturePixels image;
    if (width == 0 || height == 0) {
        return image;
    }
    const size_t count = size_t(width) * height * 3;
    const size_t available = std::min(count, input.Left());
    const uint8_t* bytes = input.Take(available);
    image.width = width;
    image.height = height;
    image.rgb.resize(count);
    for (size_t i = 0; i < count; ++i) {
        image.rgb[i] = available ? bytes[i % available] : uint8_t(i);
    }
    return image;
}

// The red, green or blue byte of a pixel.
unsigned char Channel(const PicturePixels& image, int column, int row, int channel)
{
    return image.rgb[(size_t(row) * image.width + column) * 3 + channel];
}

PicturePixels DecodedImage(ScratchFile& file, const uint8_t* bytes, size_t size)
{
    file.Write(bytes, size);
    PixelBudget budget(kDecodedPixels);
    const PictureFile read = ReadPicture(file.Path(), kMaxPictureSide, budget);
    FUZZ_CHECK(read.image.IsOk() == (read.status == PictureStatus::Read));
    FUZZ_CHECK(read.status == PictureStatus::Read || !read.problem.empty());
    return read.image;
}

// The header reader leaves the stream where it found it, and a size it gives fits the format's fields.
void CheckHeaderReader(const uint8_t* data, size_t size)
{
    wxMemoryInputStream stream(data, size);
    for (const PictureFormat format : {PictureFormat::Jpeg, PictureFormat::Png}) {
        PictureSize found;
        const bool read = ReadPictureSize(stream, format, found);
        FUZZ_CHECK(stream.TellI() == 0);
        FUZZ_CHECK(!read || (found.width >= 0 && found.height >= 0));
        FUZZ_CHECK(!read || format == PictureFormat::Png || (found.width <= 0xFFFF && found.height <= 0xFFFF));
    }
}

// The rule the game's textures follow: rows from the bottom up; alpha from the companion's red
// where it reaches, opaque elsewhere.
void CheckTextureBytes(const PicturePixels& picture, const PicturePixels& companion,
                       const std::vector<unsigned char>& bytes)
{
    if (!picture.IsOk()) {
        FUZZ_CHECK(bytes.empty());
        return;
    }
    const int width = picture.width;
    const int height = picture.height;
    FUZZ_CHECK(bytes.size() == size_t(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned char* texel = &bytes[(size_t(height - 1 - row) * width + column) * 4];
            for (int channel = 0; channel < 3; ++channel) {
                FUZZ_CHECK(texel[channel] == Channel(picture, column, row, channel));
            }
            const bool covered = companion.IsOk() && column < companion.width && row < companion.height;
            FUZZ_CHECK(texel[3] == (covered ? Channel(companion, column, row, 0) : kOpaque));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer toolkit;
    wxInitAllImageHandlers();
    wxSetAssertHandler(AbortOnToolkitAssert);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckHeaderReader(data, size);
    Input input(data, size);
    PicturePixels picture;
    PicturePixels companion;
    if (input.Byte() % 2 == 0) {
        const int sides[4] = {input.Byte() % (kMaxRawSide + 1), input.Byte() % (kMaxRawSide + 1),
                              input.Byte() % (kMaxRawSide + 1), input.Byte() % (kMaxRawSide + 1)};
        picture = RawImage(sides[0], sides[1], input);
        companion = RawImage(sides[2], sides[3], input);
    } else {
        static ScratchFile pictureFile("picture");
        static ScratchFile companionFile("picture_alpha");
        const size_t low = input.Byte();
        const size_t high = input.Byte();
        const size_t pictureSize = std::min(low | high << 8, input.Left());
        const uint8_t* pictureBytes = input.Take(pictureSize);
        picture = DecodedImage(pictureFile, pictureBytes, pictureSize);
        const size_t companionSize = input.Left();
        companion = DecodedImage(companionFile, input.Take(companionSize), companionSize);
    }
    // Huge pictures from tiny files only cost time here: the checks hold the same for small ones.
    if (!picture.IsOk() || size_t(picture.width) * picture.height <= kMaxCheckedPixels) {
        CheckTextureBytes(picture, companion, TextureBytes(picture, companion));
    }

    // Any text is a path: "_alpha." takes the place of its last "." or comes in front of it. Undone, the
    // companion's last "_alpha." gives the path back, and nothing after it holds a ".".
    const wxString path = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    const wxString companionPath = CompanionPath(path);
    const wxString mark = "_alpha.";
    const size_t at = companionPath.rfind(mark);
    FUZZ_CHECK(at != wxString::npos);
    const wxString before = companionPath.Left(at);
    const wxString after = companionPath.Mid(at + mark.length());
    FUZZ_CHECK(after.find('.') == wxString::npos);
    FUZZ_CHECK(path.find('.') == wxString::npos ? before.empty() && after == path : before + "." + after == path);
    return 0;
}
