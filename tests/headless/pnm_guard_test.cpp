// pnm_guard_test.cpp -- PNM headers that the toolkit's reader cannot survive are spotted; sound ones pass
#include <gtest/gtest.h>

#include <wx/mstream.h>

#include <string>

#include "model/pnm_guard.h"

namespace {

struct HeaderCase {
    const char* name;
    std::string bytes;
    // False means only that the guard raises no objection: a bitmap PNM, a file of another kind
    // and an empty one are false too.
    bool fatal;
};

// The whole literal, NUL characters included.
template <size_t N>
std::string WithNuls(const char (&literal)[N])
{
    // N counts the literal's closing NUL, hence N - 1. Building the string from the pointer alone
    // would stop at the first NUL and cut the comment-line case down to "#a".
    return std::string(literal, N - 1);
}

bool Fatal(const std::string& bytes)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return IsPnmFatalToReader(stream);
}

TEST(PnmGuard, SpotsHeadersThatBreakTheReader)
{
    // The last two cases have well-formed headers; they are fatal because of the data they
    // promise. 60000 x 60000 raw colour pixels need 10.8 billion bytes, and the file holds three.
    const HeaderCase cases[] = {
        {"sound raw colour", "P6\n2 2\n255\n000000000000", false},
        {"sound raw grey with a comment line", "P5\n# made by hand\n2 1\n15\n00", false},
        {"sound text colour, CR LF", "P3\r\n1 1\r\n7\r\n1 2 3\r\n", false},
        {"sign before the maximum", "P6\n2 2\n+5\n000000000000", false},
        {"not a PNM the reader takes (bitmap)", "P1\n2 2\n0 1 0 1", false},
        {"not a PNM at all", "BM\x00\x00", false},
        {"empty", "", false},
        {"maximum 0", "P6\n2 2\n0\n000000000000", true},
        {"maximum 65536 wraps to 0", "P5\n2 2\n65536\n0000", true},
        {"maximum not a number", "P6\n2 2\nx\n000000000000", true},
        {"maximum missing", "P6\n2 2", true},
        {"text grey, maximum 0", "P2\n2 2\n0\n1 2 3 4", true},
        {"width cut by a stray character", "P6\n2!2\n255\nkkk", true},
        {"all on the magic line", "P6 2 2 255\n000000000000", true},
        {"width 0", "P6\n0 2\n255\n000000", true},
        {"comment line ended by a NUL", WithNuls("#a\0P6\n2 2\n0\n0000"), true},
        {"text samples beyond the file", "P2\n65535 65535\n255\n1 2 3\n", true},
        {"raw samples beyond the file", "P6\n60000 60000\n255\n012", true},
    };
    for (const HeaderCase& c : cases) {
        EXPECT_EQ(Fatal(c.bytes), c.fatal) << c.name;
    }
}

TEST(PnmGuard, UnreadableFileIsNotCalledFatal)
{
    // A file that cannot be opened gets no verdict, so false does not tell a caller that the
    // picture can be read.
    EXPECT_FALSE(IsPnmFileFatalToReader("/nonexistent/picture.ppm"));
}

}  // namespace
