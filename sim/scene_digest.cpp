// scene_digest.cpp -- the fingerprint of what a recorded fight depends on: the tuning as read and the models
#include "sim/scene_digest.h"

#include "model/model.h"
#include "model/scene_files.h"
#include "sim/replay_bytes.h"
#include "sim/tuning_record.h"

#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// A regular file opened for reading, or nothing: a pipe put in its place would wait for a writer, and a device
// may never end.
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

    // The file's bytes up to `bound`; a file longer than that adds its length instead of the rest.
    uint64_t Digest(uint64_t bound, uint64_t sum) const
    {
        uint8_t buffer[1 << 16];
        ssize_t got = 0;
        while (m_fd >= 0 && bound > 0 && (got = read(m_fd, buffer, std::min<uint64_t>(sizeof buffer, bound))) > 0) {
            sum = Fnv1a(buffer, static_cast<size_t>(got), sum);
            bound -= static_cast<uint64_t>(got);
        }
        if (m_fd >= 0 && bound == 0 && read(m_fd, buffer, 1) > 0) {
            sum = Fnv1a(reinterpret_cast<const uint8_t*>(&m_size), sizeof m_size, sum);
        }
        return sum;
    }

private:
    int m_fd;
    uint64_t m_size;
};

}  // namespace

uint64_t TuningDigest(const GameParameters& params)
{
    uint64_t sum = kFnv1aStart;
    ForEachTuningValue(params, [&sum](const auto& value) {
        uint8_t bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        sum = Fnv1a(bytes, sizeof bytes, sum);
    });
    return sum;
}

uint64_t ModelsDigest(const wxString& sceneDir)
{
    uint64_t sum = kFnv1aStart;
    for (const char* name : kSceneModelFiles) {
        sum = Fnv1a(reinterpret_cast<const uint8_t*>(name), std::strlen(name) + 1, sum);
        sum = RegularFile(sceneDir + wxFileName::GetPathSeparator() + name).Digest(static_cast<uint64_t>(kMaxModelFileBytes), sum);
    }
    return sum;
}

SceneDigest DigestScene(const wxString& sceneDir, const GameParameters& params)
{
    return SceneDigest{TuningDigest(params), ModelsDigest(sceneDir)};
}
