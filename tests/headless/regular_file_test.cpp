// regular_file_test.cpp -- the size bound that every reader of a whole file judges before reading it
#include "model/regular_file.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(RegularFile, AFileOfTheBoundMayBeReadAndOneByteMoreMayNot)
{
    const TempDir temp;
    const std::string dir = temp.String();
    constexpr long long kBound = 3 * 1024 * 1024;
    const struct {
        const char* name;
        long long bytes;  // negative: no file at all
        const char* reason;
    } cases[] = {
        {"empty", 0, ""},
        {"a byte under the bound", kBound - 1, ""},
        {"at the bound", kBound, ""},
        {"a byte over the bound", kBound + 1, "larger than 3 MiB"},
        {"far over the bound", 4 * kBound, "larger than 3 MiB"},
        {"missing", -1, "no such file"},
    };
    for (const auto& c : cases) {
        const std::string path = dir + "/" + c.name;
        if (c.bytes >= 0) {
            std::ofstream{path};
            std::filesystem::resize_file(path, std::uintmax_t(c.bytes));  // sparse
        }
        EXPECT_EQ(TooLargeOrNotAFileBecause(wxString::FromUTF8(path), kBound), c.reason) << c.name;
    }
    EXPECT_EQ(TooLargeOrNotAFileBecause(wxString::FromUTF8(dir), kBound), "a directory, not a file");
}

}  // namespace
