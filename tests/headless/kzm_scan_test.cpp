// kzm_scan_test.cpp -- the record number readers agree with the C library's wide scanf
#include "model/kzm_scan.h"
#include "tests/headless/decimal_comma_locale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <random>
#include <string>

namespace {

// Checks the number, record and literal readers for .kzm text. For floats the C library's swscanf
// gives the expected result: ByLibrary and ByReader read the same text into a Scanned each, and
// ExpectSameAsLibrary compares success, exact bits and characters consumed. The integer test makes
// the same comparison in its own loop. The record and literal tests state their expected values
// themselves, among them which variables must stay untouched.
struct Scanned {
    bool ok = false;
    std::uint32_t bits = 0;
    long consumed = 0;
};

// Bits are compared because == on floats calls -0 and 0 equal and no NaN equal to itself.
std::uint32_t BitsOf(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

Scanned ByLibrary(const std::wstring& text)
{
    float value = 0.0f;
    int consumed = 0;
    Scanned s;
    // %n stores the number of characters consumed but is not counted in the result, so one
    // converted number returns 1.
    s.ok = std::swscanf(text.c_str(), L"%f%n", &value, &consumed) == 1;
    // Filled in only on success: after a failure both sides hold zeros, and only the failure
    // itself is compared.
    if (s.ok) {
        s.bits = BitsOf(value);
        s.consumed = consumed;
    }
    return s;
}

Scanned ByReader(const std::wstring& text)
{
    float value = 0.0f;
    const wchar_t* cursor = text.c_str();
    Scanned s;
    s.ok = ScanFloat(cursor, value);
    if (s.ok) {
        s.bits = BitsOf(value);
        // The reader moves the cursor past what it used, so the distance from the start
        // corresponds to %n.
        s.consumed = cursor - text.c_str();
    }
    return s;
}

void ExpectSameAsLibrary(const std::wstring& text)
{
    const Scanned expected = ByLibrary(text);
    const Scanned actual = ByReader(text);
    EXPECT_EQ(actual.ok, expected.ok) << "for \"" << std::string(text.begin(), text.end()) << "\"";
    EXPECT_EQ(actual.bits, expected.bits) << "for \"" << std::string(text.begin(), text.end()) << "\"";
    EXPECT_EQ(actual.consumed, expected.consumed) << "for \"" << std::string(text.begin(), text.end()) << "\"";
}

}  // namespace

TEST(KzmScan, FloatFieldsMatchTheLibraryOnUnusualText)
{
    // Gathers the edges: exponents without digits, hexadecimal, spelled infinities and NaNs,
    // blanks outside ASCII, and values around the float limits. 16777217 is 2^24 + 1, the first
    // whole number a float cannot hold. The literals are split after a hex escape because the 5
    // would otherwise become part of it.
    const wchar_t* cases[] = {
        L"3",          L"3.0",         L"3.000000",     L"-0",          L"+.5,",      L"1.e2",        L" \t\v\f\r\n7",
        L"1e,2",       L"1e+,2",       L"1E5",          L"1e39",        L"-1e39",     L"1e-50",       L"3.4028235e38",
        L"3.4028236e38", L"1.1754944e-38", L"1e-45",    L"7e-46",       L"inf,",      L"infinity",    L"infi",
        L"-INF",       L"nan",         L"nan(1)",       L"NaN,",        L"0x",        L"0x1p3",       L"0X1.8P-2",
        L"00x1",       L"0xg",         L".",            L"-",           L"+",         L"",            L"1.5.3",
        L"12345678901234567890",       L"0.000000000000000000000000001234", L"1.00000000000000000000001",
        L"16777217",   L"16777216.5",  L"0.1",          L"0.3",         L"2.5e-1",    L"1e22",        L"1e23",
        L"9007199254740993", L"1 ,2",  L"\x1c" L"5",    L"\xa0" L"5",   L"\x2003" L"5", L"\xff11",    L"1e5x",
        L"6.87386236677412e-5",        L"2.4716747999191284",         L"0.22245220094919205",  // near float midpoints
        L"33554431",   L"0.000001",    L"123456.789e-3", L"1e-22",      L"4.4e-39",   L"1e99999999999999999999",
    };
    for (const wchar_t* text : cases) {
        ExpectSameAsLibrary(text);
    }
}

TEST(KzmScan, FloatFieldsMatchTheLibraryOnRandomDecimals)
{
    // A fixed seed repeats the same texts on every run, so a failure can be reproduced.
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> digit(0, 9), length(0, 18), exponent(-60, 60), coin(0, 3);
    for (int n = 0; n < 20000; ++n) {
        std::wstring text = coin(random) == 0 ? L"-" : L"";
        // Counts down to 0 inclusive, so there are 1 to 19 digits before the point. The loop after
        // the point may add none, which yields texts such as "12.,".
        for (int i = length(random); i >= 0; --i) {
            text += wchar_t(L'0' + digit(random));
        }
        if (coin(random) != 0) {
            text += L'.';
            for (int i = length(random); i > 0; --i) {
                text += wchar_t(L'0' + digit(random));
            }
        }
        if (coin(random) == 0) {
            text += L"e" + std::to_wstring(exponent(random));
        }
        // Ends the number as in a record; the comma must not be consumed.
        text += L',';
        ExpectSameAsLibrary(text);
    }
}

TEST(KzmScan, FloatFieldsMatchTheLibraryOnPrintedFloats)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
    // Nine significant digits, as in %.9g and %.8e, identify a float exactly; the other formats
    // round, which gives decimals that lie near a float but not on it.
    const wchar_t* formats[] = {L"%f", L"%.9g", L"%.3f", L"%g", L"%.8e"};
    for (int n = 0; n < 5000; ++n) {
        const float f = value(random);
        for (const wchar_t* format : formats) {
            wchar_t text[64];
            std::swprintf(text, 64, format, double(f));
            ExpectSameAsLibrary(text);
        }
    }
}

TEST(KzmScan, IntegerFieldsMatchTheLibrary)
{
    // Includes values just past the int range and past 64 bits, where the reader must give the
    // same int as the library.
    const wchar_t* cases[] = {L"0",     L"-17,",       L"+5",          L" \t42",      L"2147483647",
                              L"2147483648",          L"4294967297",  L"-2147483649", L"999999999999999999",
                              L"99999999999999999999", L"-99999999999999999999",      L"0x10",
                              L"- 5",   L"-",          L"",            L"1.5",        L"\xff11"};
    for (const wchar_t* text : cases) {
        int expected = -7, actual = -7, expectedConsumed = -1;
        const bool expectedOk = std::swscanf(text, L"%d%n", &expected, &expectedConsumed) == 1;
        const wchar_t* cursor = text;
        const bool ok = ScanInt(cursor, actual);
        const std::wstring shown(text);
        EXPECT_EQ(ok, expectedOk) << std::string(shown.begin(), shown.end());
        // Without a number there is no value or length to compare, so only the failure has to
        // agree.
        if (expectedOk) {
            EXPECT_EQ(actual, expected) << std::string(shown.begin(), shown.end());
            EXPECT_EQ(cursor - text, expectedConsumed) << std::string(shown.begin(), shown.end());
        }
    }
}

TEST(KzmScan, RecordsStopAtTheFirstMismatchAndKeepFieldsNotReached)
{
    struct Case {
        const wchar_t* text;
        int fieldsRead;
        float a, b;
        int c;
    };
    const Case cases[] = {
        {L"1.0, 2.0,3", 3, 1.0f, 2.0f, 3},   // a blank after a comma is white space before a number
        {L"1.0 ,2.0,3", 1, 1.0f, -1.0f, -1},  // a blank before a comma is a mismatch
        {L"4,5,6 and more", 3, 4.0f, 5.0f, 6},
        {L"4,5", 2, 4.0f, 5.0f, -1},
        {L"4,x,6", 1, 4.0f, -1.0f, -1},
        {L"", 0, -1.0f, -1.0f, -1},
        {L"1,2,3.5", 3, 1.0f, 2.0f, 3},  // %d stops at the point
    };
    for (const Case& test : cases) {
        // -1 occurs in none of the texts, so a variable that still holds it was not written.
        float a = -1.0f, b = -1.0f;
        int c = -1;
        // Each entry points to either a float or an int, and the pointer that is set decides how
        // the field is read.
        const ScanField fields[] = {{&a, nullptr}, {&b, nullptr}, {nullptr, &c}};
        EXPECT_EQ(ScanRecord(test.text, fields, 3), test.fieldsRead);
        EXPECT_EQ(a, test.a);
        EXPECT_EQ(b, test.b);
        EXPECT_EQ(c, test.c);
    }
}

// Numbers that the reader hands to the C library (many digits, a value below the normal range) keep
// their point on a desktop whose language writes a decimal comma.
using KzmScanOnADecimalCommaDesktop = decimal_comma::DecimalCommaTest;

TEST_F(KzmScanOnADecimalCommaDesktop, RecordsMeanWhatTheyMeanEverywhere)
{
    float a = -1.0f, b = -1.0f;
    int c = -1;
    const ScanField fields[] = {{&a, nullptr}, {&b, nullptr}, {nullptr, &c}};
    // The first number has 23 digits and rounds to 1; the second is below the smallest normal
    // float, about 1.18e-38. If the locale's comma were taken as the decimal mark, the first would
    // stop at its point and the record would end after one field.
    EXPECT_EQ(ScanRecord(L"1.0000000000000000000001,2.5e-40,3", fields, 3), 3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.5e-40f);
    EXPECT_EQ(c, 3);
}

TEST(KzmScan, NulEndsTheText)
{
    const wchar_t text[] = {L'1', L',', L'\0', L'2', L'\0'};
    float a = 0.0f, b = -1.0f;
    const ScanField fields[] = {{&a, nullptr}, {&b, nullptr}};
    // The comma matches, then the second field meets the null and fails; the 2 behind it is never
    // reached.
    EXPECT_EQ(ScanRecord(text, fields, 2), 1);
    EXPECT_EQ(b, -1.0f);
}

TEST(KzmScan, LiteralsMatchCharacterByCharacter)
{
    const wchar_t* text = L"ver3data=3";
    EXPECT_TRUE(ScanLiteral(text, L"ver3data="));
    // A match moves the pointer past the literal, ready for the number. A mismatch leaves it in
    // place, and unlike a number a literal does not skip leading blanks.
    EXPECT_STREQ(text, L"3");
    const wchar_t* indented = L" ver3data=3";
    EXPECT_FALSE(ScanLiteral(indented, L"ver3data="));
    EXPECT_STREQ(indented, L" ver3data=3");
}
