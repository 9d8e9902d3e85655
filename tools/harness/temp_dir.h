// temp_dir.h -- a fresh directory of one's own for files a test, bench or fuzzer writes; removed with its tree
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

class TempDir {
public:
    // Made inside `parent` (the system's temporary directory unless given). A directory that cannot be made
    // throws, which fails the test that wanted it, rather than leaving it to write into a path that is not there.
    explicit TempDir(const std::filesystem::path& parent = std::filesystem::temp_directory_path())
    {
        std::string pattern = (parent / "vexa-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "cannot make a directory like " + pattern);
        }
        m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string String() const { return m_path.string(); }
    // The path of the file `name` in the directory, which need not exist.
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    // Writes `bytes` as the whole of the file `name`; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_path / name, std::ios::binary) << bytes;
        return File(name);
    }

private:
    std::filesystem::path m_path;
};
