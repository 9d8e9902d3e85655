// kzm_scan.cpp -- fast, exact %f and %d readers for model records
//
// Plain decimals (the bulk of every model file) are converted here; anything unusual (inf,
// nan, hex floats, many digits, exponents far out, a dangling "e") is handed to swscanf in
// the C locale, so every result equals what the C library's scanf gives.
#include "model/kzm_scan.h"

#include "model/c_locale_scope.h"

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace {

bool IsCSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// Moves past leading white space and one sign, as scanf does before a number; true for a minus.
bool SkipBlanksAndSign(const wchar_t*& p)
{
    while (IsCSpace(*p)) {
        ++p;
    }
    const bool negative = *p == L'-';
    if (*p == L'+' || *p == L'-') {
        ++p;
    }
    return negative;
}
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

template <typename T>
bool ScanWithLibrary(const wchar_t*& text, const wchar_t* format, T& value)
{
    CLocaleScope cLocale;
    T read{};
    int consumed = 0;
    if (std::swscanf(text, format, &read, &consumed) != 1) {
        return false;
    }
    value = read;
    text += consumed;
    return true;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
constexpr int kMaxExactDigits = 15;  // 10^15 < 2^53: the mantissa is exact in a double
constexpr int kExponentCap = 100000;

// The float nearest to the double d, or false when rounding d might differ from rounding the
// exact decimal: d outside the normal float range, or d exactly halfway between two floats.
bool RoundsLikeTheDecimal(double d)
{
    if (!(d >= FLT_MIN && d <= FLT_MAX)) {
        return false;
    }
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    constexpr std::uint64_t kDroppedBits = (std::uint64_t(1) << 29) - 1;  // 52 - 23 fraction bits
    constexpr std::uint64_t kHalfway = std::uint64_t(1) << 28;
    return (bits & kDroppedBits) != kHalfway;
}

}  // namespace

bool ScanFloat(const wchar_t*& text, float& value)
{
    const wchar_t* p = text;
    const bool negative = SkipBlanksAndSign(p);
    std::uint64_t mantissa = 0;
    int significantDigits = 0;
    int exponent = 0;
    bool anyDigit = false;
    auto takeDigit = [&](wchar_t c, bool afterPoint) {
        anyDigit = true;
        if (mantissa == 0 && c == L'0') {  // leading zeros only move the point
            exponent -= afterPoint ? 1 : 0;
            return;
        }
        if (++significantDigits <= kMaxExactDigits) {
            mantissa = mantissa * 10 + unsigned(c - L'0');
            exponent -= afterPoint ? 1 : 0;
        }
    };
    while (IsDigit(*p)) {
        takeDigit(*p++, false);
    }
    if (*p == L'.') {
        ++p;
        while (IsDigit(*p)) {
            takeDigit(*p++, true);
        }
    }
    bool plain = anyDigit && significantDigits <= kMaxExactDigits;
    if (plain && (*p == L'e' || *p == L'E')) {
        ++p;
        const bool negativeExponent = *p == L'-';
        if (*p == L'+' || *p == L'-') {
            ++p;
        }
        plain = IsDigit(*p);
        int written = 0;
        while (IsDigit(*p)) {
            written = written < kExponentCap ? written * 10 + (*p - L'0') : written;
            ++p;
        }
        exponent += negativeExponent ? -written : written;
    }
    // "0x..." is a hex float to scanf; let the library decide.
    plain = plain && *p != L'x' && *p != L'X';
    if (plain && mantissa == 0) {
        value = negative ? -0.0f : 0.0f;
        text = p;
        return true;
    }
    if (plain && exponent >= -kMaxExactPower && exponent <= kMaxExactPower) {
        const double m = double(mantissa);
        const double d = exponent >= 0 ? m * kExactPowersOfTen[exponent] : m / kExactPowersOfTen[-exponent];
        if (RoundsLikeTheDecimal(d)) {
            value = negative ? -float(d) : float(d);
            text = p;
            return true;
        }
    }
    return ScanWithLibrary(text, L"%f%n", value);
}

bool ScanInt(const wchar_t*& text, int& value)
{
    const wchar_t* p = text;
    const bool negative = SkipBlanksAndSign(p);
    if (!IsDigit(*p)) {
        return false;
    }
    constexpr int kMaxExactDigits64 = 18;
    std::int64_t magnitude = 0;
    int digits = 0;
    for (; IsDigit(*p); ++p, ++digits) {
        magnitude = digits < kMaxExactDigits64 ? magnitude * 10 + (*p - L'0') : magnitude;
    }
    if (digits > kMaxExactDigits64) {
        return ScanWithLibrary(text, L"%d%n", value);
    }
    // scanf converts through long and then narrows to int.
    value = static_cast<int>(negative ? -magnitude : magnitude);
    text = p;
    return true;
}

int ScanRecord(const wchar_t* text, const ScanField* fields, int fieldCount)
{
    for (int i = 0; i < fieldCount; ++i) {
        if (i > 0) {
            if (*text != L',') {
                return i;
            }
            ++text;
        }
        const ScanField& field = fields[i];
        const bool read = field.number ? ScanFloat(text, *field.number) : ScanInt(text, *field.integer);
        if (!read) {
            return i;
        }
    }
    return fieldCount;
}

bool ScanLiteral(const wchar_t*& text, const wchar_t* literal)
{
    const wchar_t* p = text;
    for (; *literal != L'\0'; ++literal, ++p) {
        if (*p != *literal) {
            return false;
        }
    }
    text = p;
    return true;
}
