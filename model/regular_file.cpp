// regular_file.cpp -- opens without blocking, then judges the descriptor: the path is never looked at twice
#include "model/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Turns a path into an open descriptor or a refusal that can be put into words. The constructor
// checks in order the open, the kind, the size and the return to blocking mode; the first failure
// closes the descriptor through Refuse. ReadWhole depends on the size recorded there and can still
// refuse the file later.
FileRefusal RefusalOfOpenError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return FileRefusal::Missing;
    default:
        return FileRefusal::Unreadable;
    }
}

FileRefusal RefusalOfMode(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return FileRefusal::Directory;
    }
    return S_ISREG(mode) ? FileRefusal::None : FileRefusal::NotRegular;
}

}  // namespace

RegularFile::RegularFile(const wxString& path, long long maxBytes)
    : m_fd(open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), m_maxBytes(maxBytes)
{
    if (m_fd < 0) {
        // Copied at once, before a later call can overwrite errno.
        const int error = errno;
        m_refusal = RefusalOfOpenError(error);
        m_openError = m_refusal == FileRefusal::Unreadable ? error : 0;
        return;
    }
    struct stat status {};
    if (fstat(m_fd, &status) != 0) {
        Refuse(FileRefusal::SizeUnknown);
        return;
    }
    // Kind comes before size, since st_size is a dependable length only for a regular file.
    if (const FileRefusal refusal = RefusalOfMode(status.st_mode); refusal != FileRefusal::None) {
        Refuse(refusal);
        return;
    }
    m_size = status.st_size;
    if (m_size > maxBytes) {
        Refuse(FileRefusal::TooLarge);
        return;
    }
    const int flags = fcntl(m_fd, F_GETFL);
    if (flags == -1 || fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        Refuse(FileRefusal::Unreadable);
    }
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0) {
        close(m_fd);
    }
}

void RegularFile::Refuse(FileRefusal refusal)
{
    m_refusal = refusal;
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

wxString RegularFile::Reason() const
{
    switch (m_refusal) {
    case FileRefusal::None:
        return wxString();
    case FileRefusal::Missing:
        return "no such file";
    case FileRefusal::Directory:
        return "a directory, not a file";
    case FileRefusal::NotRegular:
        return "not a regular file";
    case FileRefusal::Unreadable:
        return "it cannot be read";
    case FileRefusal::SizeUnknown:
        return "its size cannot be read";
    case FileRefusal::TooLarge: {
        // Division drops the remainder: a limit of 1572864 bytes reads "larger than 1 MiB".
        constexpr long long kMiB = 1024 * 1024;
        return wxString::Format("larger than %lld MiB", m_maxBytes / kMiB);
    }
    }
    return wxString();
}

bool RegularFile::ReadWhole(std::string& bytes)
{
    // Also false after Release, so read before handing the descriptor over.
    if (m_fd < 0) {
        return false;
    }
    bytes.resize(static_cast<size_t>(m_size));
    size_t got = 0;
    while (got < bytes.size()) {
        // pread leaves the descriptor's own offset alone, so a later user still starts at byte 0.
        // Short reads continue: 4 of 10 bytes, then 6 from offset 4.
        const ssize_t read = pread(m_fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended before its recorded size; the partial bytes are dropped. An
        // empty file never enters the loop and succeeds.
        if (read <= 0) {
            bytes.clear();
            Refuse(FileRefusal::Unreadable);
            return false;
        }
        got += static_cast<size_t>(read);
    }
    return true;
}

int RegularFile::Release()
{
    const int fd = m_fd;
    // Keeps the destructor from closing what the caller now owns.
    m_fd = -1;
    return fd;
}
