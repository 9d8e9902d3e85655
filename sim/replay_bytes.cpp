// replay_bytes.cpp -- the byte forms of a replay: little-endian words, variable-length integers, floats by their bits
#include "sim/replay_bytes.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

// Turns replay data into bytes and back: the writer appends to a caller's vector, and the reader
// must make the matching calls in the same order, since no field carries a tag. Each read rests on
// Take, which checks the bytes left and remembers a failure, so a caller may read several fields
// and test Ok() once. Fnv1a folds in one byte at a time, xor first and then a multiply modulo
// 2^64. Deflate and Inflate pass buffers through zlib streams.
uint64_t Fnv1a(const uint8_t* data, size_t size, uint64_t sum)
{
    for (size_t i = 0; i < size; ++i) {
        sum = (sum ^ data[i]) * 1099511628211ull;
    }
    return sum;
}

void ByteWriter::U32(uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        m_out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void ByteWriter::U64(uint64_t value)
{
    U32(static_cast<uint32_t>(value));
    U32(static_cast<uint32_t>(value >> 32));
}

void ByteWriter::Float(float value) { U32(FloatBits(value)); }

void ByteWriter::VarUint(uint64_t value)
{
    // 300 goes out as 0xAC 0x02: its low seven bits with the top bit set, then 300 >> 7 = 2 with
    // it clear, which ends the number.
    while (value >= 0x80) {
        m_out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    m_out.push_back(static_cast<uint8_t>(value));
}

void ByteWriter::Text(const std::string& text)
{
    VarUint(text.size());
    m_out.insert(m_out.end(), text.begin(), text.end());
}

void ByteWriter::Bytes(const std::vector<uint8_t>& bytes)
{
    VarUint(bytes.size());
    m_out.insert(m_out.end(), bytes.begin(), bytes.end());
}

bool ByteReader::Take(uint64_t count)
{
    // m_at never passes m_size, so the subtraction cannot wrap, whereas m_at + count could for a
    // huge count.
    if (!m_ok || count > m_size - m_at) {
        m_ok = false;
        return false;
    }
    return true;
}

uint8_t ByteReader::U8()
{
    if (!Take(1)) {
        return 0;
    }
    return m_data[m_at++];
}

uint32_t ByteReader::U32()
{
    if (!Take(4)) {
        return 0;
    }
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(m_data[m_at++]) << (8 * i);
    }
    return value;
}

uint64_t ByteReader::U64()
{
    // Read in a statement of its own: C++ does not fix which operand of | is evaluated first, and
    // the low half comes first.
    const uint64_t low = U32();
    return low | (static_cast<uint64_t>(U32()) << 32);
}

float ByteReader::Float() { return FloatFromBits(U32()); }

uint64_t ByteReader::VarUint()
{
    uint64_t value = 0;
    // Ten bytes hold 64 bits; a longer run is not ours.
    for (int shift = 0; shift < 64; shift += 7) {
        const uint8_t byte = U8();
        value |= static_cast<uint64_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
    m_ok = false;
    return 0;
}

uint64_t ByteReader::Count(uint64_t bound)
{
    const uint64_t count = VarUint();
    if (count > bound) {
        m_ok = false;
        return 0;
    }
    return count;
}

std::string ByteReader::Text(size_t maxBytes)
{
    const size_t size = Count(maxBytes);
    // After a refused count the reader has failed, so Take refuses too and no text is built.
    if (!Take(size)) {
        return {};
    }
    std::string text(reinterpret_cast<const char*>(m_data + m_at), size);
    m_at += size;
    return text;
}

std::vector<uint8_t> ByteReader::Bytes(size_t maxBytes)
{
    const size_t size = Count(maxBytes);
    if (!Take(size)) {
        return {};
    }
    std::vector<uint8_t> bytes(m_data + m_at, m_data + m_at + size);
    m_at += size;
    return bytes;
}

ByteReader ByteReader::Split(uint64_t count)
{
    if (!Take(count)) {
        ByteReader failed(m_data, 0);
        failed.Fail();
        return failed;
    }
    ByteReader part(m_data + m_at, static_cast<size_t>(count));
    m_at += static_cast<size_t>(count);
    return part;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes)
{
    wxMemoryOutputStream memory;
    {
        // The inner block ends this stream before memory is read, because its destructor writes
        // out the last deflated bytes.
        wxZlibOutputStream zlib(memory, wxZ_BEST_SPEED, wxZLIB_ZLIB);
        zlib.Write(bytes.data(), bytes.size());
    }
    std::vector<uint8_t> deflated(memory.GetSize());
    memory.CopyTo(deflated.data(), deflated.size());
    return deflated;
}

bool Inflate(const uint8_t* deflated, size_t size, size_t maxBytes, std::vector<uint8_t>& bytes)
{
    // A broken stream is a refused file, not a message of the toolkit's own.
    const wxLogNull quiet;
    wxMemoryInputStream memory(deflated, size);
    wxZlibInputStream zlib(memory, wxZLIB_ZLIB);
    std::vector<uint8_t> out;
    uint8_t chunk[1 << 16];
    while (true) {
        zlib.Read(chunk, sizeof chunk);
        const size_t got = zlib.LastRead();
        // out never grows past maxBytes, so the difference cannot wrap. With maxBytes 100000, a
        // first chunk of 65536 leaves room for 34464.
        if (got > maxBytes - out.size()) {
            return false;
        }
        out.insert(out.end(), chunk, chunk + got);
        if (got == 0) {
            break;
        }
    }
    // A read of nothing ends the loop at the stream's end and on an error alike; this tells them
    // apart.
    if (zlib.GetLastError() != wxSTREAM_EOF) {
        return false;
    }
    bytes = std::move(out);
    return true;
}
