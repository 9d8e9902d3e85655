// picture_size.cpp -- walks a JPEG's markers to its frame header, or reads a PNG's IHDR chunk
#include "model/picture_size.h"

#include <algorithm>
#include <cstdint>

namespace {

// Reads big-endian numbers and skips bytes through a buffer of its own, so that walking a long run of
// segments costs one read per buffer, never one per byte; any read past the end makes Ok() false. The
// stream is left past what was buffered.
class HeaderBytes {
public:
    explicit HeaderBytes(wxInputStream& stream) : m_stream(stream) {}

    bool Ok() const { return m_ok; }
    uint32_t Byte() { return Number(1); }
    uint32_t Word() { return Number(2); }
    uint32_t Long() { return Number(4); }
    void Skip(uint32_t count)
    {
        while (count > 0 && Fill()) {
            const size_t step = std::min(size_t(count), m_end - m_at);
            m_at += step;
            count -= uint32_t(step);
        }
    }

private:
    // True when a byte is buffered, reading the next buffer when none is.
    bool Fill()
    {
        if (m_ok && m_at == m_end) {
            m_at = 0;
            m_end = m_stream.Read(m_buffer, sizeof m_buffer).LastRead();
            m_ok = m_end > 0;
        }
        return m_ok;
    }

    uint32_t Number(int bytes)
    {
        uint32_t value = 0;
        for (int i = 0; i < bytes && Fill(); ++i) {
            value = value << 8 | m_buffer[m_at++];
        }
        return value;
    }

    wxInputStream& m_stream;
    unsigned char m_buffer[64 * 1024];
    size_t m_at = 0;
    size_t m_end = 0;
    bool m_ok = true;
};

constexpr uint32_t kJpegMarker = 0xFF;
constexpr uint32_t kJpegStart = 0xD8;
constexpr uint32_t kJpegEnd = 0xD9;
constexpr uint32_t kJpegScan = 0xDA;

// Start of frame: C0 to CF, except the tables C4 (Huffman), C8 (reserved) and CC (arithmetic).
bool IsFrameHeader(uint32_t code) { return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC; }

// Markers without a length: TEM and the restart markers RST0 to RST7.
bool StandsAlone(uint32_t code) { return code == 0x01 || (code >= 0xD0 && code <= 0xD7); }

// The frame header comes before the first scan; bytes between segments are skipped as libjpeg does.
bool ReadJpegSize(HeaderBytes& in, PictureSize& size)
{
    if (in.Byte() != kJpegMarker || in.Byte() != kJpegStart) {
        return false;
    }
    while (in.Ok()) {
        uint32_t code = in.Byte();
        while (in.Ok() && code != kJpegMarker) {
            code = in.Byte();
        }
        while (in.Ok() && code == kJpegMarker) {  // fill bytes
            code = in.Byte();
        }
        if (!in.Ok() || code == kJpegEnd || code == kJpegScan) {
            return false;
        }
        if (StandsAlone(code) || code == kJpegStart || code == 0x00) {
            continue;
        }
        const uint32_t length = in.Word();  // counts its own two bytes
        if (length < 2) {
            return false;
        }
        if (IsFrameHeader(code)) {
            in.Byte();  // sample precision
            const uint32_t height = in.Word();
            const uint32_t width = in.Word();
            size = PictureSize{int(width), int(height)};
            return in.Ok();
        }
        in.Skip(length - 2);
    }
    return false;
}

bool ReadPngSize(HeaderBytes& in, PictureSize& size)
{
    constexpr uint32_t kSignatureHigh = 0x89504E47;  // "\x89PNG"
    constexpr uint32_t kSignatureLow = 0x0D0A1A0A;   // "\r\n\x1a\n"
    constexpr uint32_t kIhdr = 0x49484452;           // "IHDR"
    constexpr uint32_t kLargest = 0x7FFFFFFF;        // the PNG format's own limit
    if (in.Long() != kSignatureHigh || in.Long() != kSignatureLow) {
        return false;
    }
    in.Long();  // chunk length
    if (in.Long() != kIhdr) {
        return false;
    }
    const uint32_t width = in.Long();
    const uint32_t height = in.Long();
    if (!in.Ok() || width > kLargest || height > kLargest) {
        return false;
    }
    size = PictureSize{int(width), int(height)};
    return true;
}

}  // namespace

bool ReadPictureSize(wxInputStream& stream, PictureFormat format, PictureSize& size)
{
    const wxFileOffset start = stream.TellI();
    HeaderBytes in(stream);
    bool read = false;
    if (format == PictureFormat::Jpeg) {
        read = ReadJpegSize(in, size);
    } else if (format == PictureFormat::Png) {
        read = ReadPngSize(in, size);
    }
    stream.SeekI(start);
    return read;
}
