// scratch_file.cpp -- the harnesses' private scratch directory
#include "fuzz/scratch_file.h"

#include "fuzz/fuzz_check.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string ScratchRoot()
{
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) {
        return "/dev/shm";
    }
    const char* tmp = std::getenv("TMPDIR");
    return tmp ? tmp : "/tmp";
}

}  // namespace

ScratchFile::ScratchFile(const char* fileName)
{
    std::string pattern = ScratchRoot() + "/vexa-fuzz-XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    m_directory = wxString::FromUTF8(pattern);
    m_path = m_directory + "/" + fileName;
}

ScratchFile::~ScratchFile()
{
    std::error_code error;
    std::filesystem::remove_all(m_directory.utf8_string(), error);
}

void ScratchFile::Write(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(m_path.utf8_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, file) == size);
    FUZZ_CHECK(std::fclose(file) == 0);
}
