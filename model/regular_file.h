// regular_file.h -- a file opened for reading and judged on what was opened, in words for the scene's author
#pragma once

#include <wx/string.h>

#include <limits>
#include <string>

// Why a path gives no file to read.
enum class FileRefusal {
    None,
    Missing,      // "no such file"
    Directory,    // "a directory, not a file"
    NotRegular,   // "not a regular file": a pipe, a device, a socket
    Unreadable,   // "it cannot be read": there, but the system refuses it, or a read fails
    SizeUnknown,  // "its size cannot be read"
    TooLarge,     // "larger than N MiB"
};

// A regular file opened for reading, or why not. It is opened without waiting, so that a pipe put at the path
// waits for no writer, and judged on the open descriptor, so that the file judged is the file read whatever the
// path names afterwards. Every reader of a file opens it here, once.
class RegularFile {
public:
    static constexpr long long kUnbounded = std::numeric_limits<long long>::max();

    // A file of more than maxBytes, which its reader takes whole at many times its size, is refused.
    explicit RegularFile(const wxString& path, long long maxBytes = kUnbounded);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    FileRefusal Refusal() const { return m_refusal; }
    // The refusal in words; empty for an open file.
    wxString Reason() const;
    // The system's error number when the path is there but could not be opened (no permission, say); else 0.
    int OpenError() const { return m_openError; }

    // Owned here, and blocking again: a regular file never waits anyway. -1 for a refused file.
    int Descriptor() const { return m_fd; }
    // The size when it was opened.
    long long Size() const { return m_size; }
    // Size() bytes from the start: a file that grew since is not read past its judged size. A file that ends
    // sooner, or a failed read, gives false and makes the file Unreadable.
    bool ReadWhole(std::string& bytes);
    // Hands the descriptor, and its closing, to the caller; nothing is held here afterwards.
    int Release();

private:
    void Refuse(FileRefusal refusal);

    int m_fd = -1;
    long long m_size = 0;
    long long m_maxBytes;
    FileRefusal m_refusal = FileRefusal::None;
    int m_openError = 0;
};
