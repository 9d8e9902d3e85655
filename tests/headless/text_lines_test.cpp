// text_lines_test.cpp -- the model reader's lines are the toolkit's text file's lines, byte for byte
#include "model/text_lines.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>
#include <wx/textfile.h>

#include <string>
#include <vector>

namespace {

// Writes each sample to a temporary file, reads it with both wxTextFile and TextLines, and expects
// equal lists of lines. The toolkit's reading is the reference, so no expected lines are spelled
// out. The helper drains a reader to its end, so a second pass needs Rewind first.
std::vector<wxString> LinesOf(TextLines& lines)
{
    std::vector<wxString> all;
    for (wxString line; lines.Next(line);) {
        all.push_back(line);
    }
    return all;
}

TEST(TextLines, AreTheToolkitsTextFileLinesInEveryEncodingAndLineEnd)
{
    const struct {
        const char* name;
        // A std::string, with its length given where NUL bytes occur, since a plain literal would
        // end at the first one: the sample with a NUL inside a line must reach the file as 6
        // bytes, not 1.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"unix, last line unended", "a\nb,1\n\nc"},
        {"dos and mac ends mixed", "a\r\nb\rc\n\r\n\r"},
        {"blank lines only", std::string(1000, '\n')},
        {"utf-8", "caf\xC3\xA9\n\xE2\x82\xAC\n"},
        {"utf-8 with byte order mark", "\xEF\xBB\xBFver3data=3\nx\n"},
        {"not utf-8: latin-1", "caf\xE9\nna\xEFve\n"},
        {"nul inside a line", std::string("a\0b\nc\n", 6)},
        {"utf-16 little-endian", std::string("\xFF\xFEv\0\n\0w\0\r\0\n\0", 12)},
        {"utf-16 big-endian", std::string("\xFE\xFF\0v\0\n\0w", 8)},
        {"utf-32 little-endian", std::string("\xFF\xFE\0\0x\0\0\0\n\0\0\0y\0\0\0", 16)},
    };
    const TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.Write("text_lines_case.txt", c.bytes);
        wxTextFile toolkit;
        std::vector<wxString> expected;
        if (toolkit.Open(path)) {
            for (size_t i = 0; i < toolkit.GetLineCount(); ++i) {
                expected.push_back(toolkit[i]);
            }
        }
        TextLines lines;
        EXPECT_TRUE(lines.Open(path, 1 << 20).empty()) << c.name;
        EXPECT_EQ(LinesOf(lines), expected) << c.name;
        lines.Rewind();
        EXPECT_EQ(LinesOf(lines), expected) << c.name << ", read again";
    }
    // Depends on the loop above: its last sample left 16 bytes in this file, more than the limit
    // of 3, and 3 bytes are 0 whole MiB in the message.
    EXPECT_EQ(TextLines().Open(dir.File("text_lines_case.txt"), 3), "larger than 0 MiB");
}

}  // namespace
