// replay_bytes.h -- the byte forms of a replay: little-endian words, variable-length integers, floats by their bits
#pragma once

#include "sim/float_bits.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : m_out(out) {}

    void U8(uint8_t value) { m_out.push_back(value); }
    void U32(uint32_t value);
    void U64(uint64_t value);
    void Float(float value);
    // Seven bits a byte, low first; small values take one byte.
    void VarUint(uint64_t value);
    void Text(const std::string& text);
    void Bytes(const std::vector<uint8_t>& bytes);

private:
    std::vector<uint8_t>& m_out;
};

// Reads what ByteWriter wrote. Reading past the end, or a count beyond its bound, fails the reader: it then
// gives zeros and empty texts, and Ok() stays false.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    uint8_t U8();
    uint32_t U32();
    uint64_t U64();
    float Float();
    uint64_t VarUint();
    // A count that may not pass `bound`.
    uint64_t Count(uint64_t bound);
    std::string Text(size_t maxBytes);
    std::vector<uint8_t> Bytes(size_t maxBytes);
    // The next `count` bytes as a reader of their own, passed over here. When fewer are left, both readers
    // fail: no length derived from a file reaches past its bytes.
    ByteReader Split(uint64_t count);

    bool Ok() const { return m_ok; }
    void Fail() { m_ok = false; }
    bool AtEnd() const { return m_at == m_size; }
    size_t Left() const { return m_ok ? m_size - m_at : 0; }
    // Where the next byte would be read.
    const uint8_t* Here() const { return m_data + m_at; }

private:
    bool Take(uint64_t count);

    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_ok = true;
};

// Signed differences as small unsigned numbers: 0, -1, 1, -2, 2 ... become 0, 1, 2, 3, 4 ...
inline uint64_t ZigZag(int64_t value) { return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63); }
inline int64_t UnZigZag(uint64_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

// FNV-1a, 64 bits: the digests of a replay file and of a scene, and the checksums of the ships' state. A sum
// carried on from one call to the next digests the bytes of both, one after the other.
constexpr uint64_t kFnv1aStart = 14695981039346656037ull;
uint64_t Fnv1a(const uint8_t* data, size_t size, uint64_t sum = kFnv1aStart);

// zlib's deflate, through the toolkit's streams. Inflate fails on a broken stream, or once the bytes it
// gives would pass maxBytes, so that a small hostile block cannot claim any memory it likes.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes);
bool Inflate(const uint8_t* deflated, size_t size, size_t maxBytes, std::vector<uint8_t>& bytes);
