// scratch_file.cpp -- the harnesses' private scratch directory
#include "fuzz/scratch_file.h"

#include "fuzz/fuzz_check.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// VEXA_FUZZ_SCRATCH names a directory for the run script to remove: fuzzing processes that end
// at their time limit leave their scratch directories behind.
std::string ScratchRoot()
{
    if (const char* chosen = std::getenv("VEXA_FUZZ_SCRATCH")) {
        return chosen;
    }
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) {
        return "/dev/shm";
    }
    const char* tmp = std::getenv("TMPDIR");
    return tmp ? tmp : "/tmp";
}

}  // namespace

ScratchFile::ScratchFile(const char* fileName)
    : m_scratch(ScratchRoot()), m_directory(wxString::FromUTF8(m_scratch.String())),
      m_path(wxString::FromUTF8(m_scratch.File(fileName)))
{
}

void ScratchFile::Write(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(m_path.utf8_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, file) == size);
    FUZZ_CHECK(std::fclose(file) == 0);
}
