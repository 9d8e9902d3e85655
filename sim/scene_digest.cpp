// scene_digest.cpp -- the scene directory's files, read within a bound, as one digest
#include "sim/scene_digest.h"

#include "sim/replay_bytes.h"
#include "sim/replay_file.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

bool IsRegularFile(const wxString& path)
{
    struct stat status {};
    return stat(path.fn_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A regular file opened for reading, or nothing: a pipe put in its place since it was listed would wait for a
// writer, and a device may never end.
class RegularFile {
public:
    explicit RegularFile(const wxString& path) : m_fd(open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        struct stat status {};
        if (m_fd >= 0 && (fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode))) {
            close(m_fd);
            m_fd = -1;
        }
        m_size = m_fd >= 0 ? static_cast<uint64_t>(status.st_size) : 0;
    }
    ~RegularFile()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // The file's bytes while bytesLeft lasts; a file cut short adds its length instead of the rest.
    uint64_t Digest(uint64_t& bytesLeft, uint64_t sum) const
    {
        uint8_t buffer[1 << 16];
        ssize_t got = 0;
        while (m_fd >= 0 && bytesLeft > 0 &&
               (got = read(m_fd, buffer, std::min<uint64_t>(sizeof buffer, bytesLeft))) > 0) {
            sum = Fnv1a(buffer, static_cast<size_t>(got), sum);
            bytesLeft -= static_cast<uint64_t>(got);
        }
        if (m_fd >= 0 && bytesLeft == 0 && read(m_fd, buffer, 1) > 0) {
            sum = Fnv1a(reinterpret_cast<const uint8_t*>(&m_size), sizeof m_size, sum);
        }
        return sum;
    }

private:
    int m_fd;
    uint64_t m_size;
};

}  // namespace

uint64_t SceneDigest(const wxString& sceneDir)
{
    wxArrayString files;
    wxDir::GetAllFiles(sceneDir, &files, wxEmptyString, wxDIR_FILES);
    files.Sort();
    uint64_t sum = kFnv1aStart;
    uint64_t bytesLeft = kSceneDigestBytes;
    for (const wxString& path : files) {
        const wxFileName name(path);
        // Sounds change nothing in a fight, a replay saved beside the scene is none of it, and no reader of the
        // scene takes a pipe or a device.
        const wxString extension = name.GetExt().Lower();
        if (extension == "wav" || extension == kReplayExtension || !IsRegularFile(path)) {
            continue;
        }
        const std::string utf8 = name.GetFullName().utf8_string();
        sum = Fnv1a(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size() + 1, sum);
        sum = RegularFile(path).Digest(bytesLeft, sum);
    }
    return sum;
}
