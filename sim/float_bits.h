// float_bits.h -- a number's bits, read as another type of the same size: for replays and for finiteness tests
#pragma once

#include <cstdint>
#include <cstring>

template <class To, class From>
To SameBits(From from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

inline uint32_t FloatBits(float value) { return SameBits<uint32_t>(value); }
inline float FloatFromBits(uint32_t bits) { return SameBits<float>(bits); }
inline uint64_t DoubleBits(double value) { return SameBits<uint64_t>(value); }
inline double DoubleFromBits(uint64_t bits) { return SameBits<double>(bits); }

// A float whose exponent bits are all ones is infinite or not a number.
constexpr uint32_t kFloatExponentBits = 0x7f800000u;
