// scene_digest.cpp -- the fingerprint of what a recorded fight depends on: the tuning as read and the models
#include "sim/scene_digest.h"

#include "model/model.h"
#include "model/regular_file.h"
#include "model/scene_files.h"
#include "sim/replay_bytes.h"
#include "sim/tuning_record.h"

#include <wx/filename.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// The file's bytes up to `bound`; a file longer than that adds its length instead of the rest. A file that is
// not a regular one (a pipe would wait for a writer, a device may never end) adds nothing.
uint64_t Digest(const RegularFile& file, uint64_t bound, uint64_t sum)
{
    if (!file.IsOpen()) {
        return sum;
    }
    uint8_t buffer[1 << 16];
    const int fd = file.Descriptor();
    ssize_t got = 0;
    while (bound > 0 && (got = read(fd, buffer, std::min<uint64_t>(sizeof buffer, bound))) > 0) {
        sum = Fnv1a(buffer, static_cast<size_t>(got), sum);
        bound -= static_cast<uint64_t>(got);
    }
    if (bound == 0 && read(fd, buffer, 1) > 0) {
        const uint64_t size = static_cast<uint64_t>(file.Size());
        sum = Fnv1a(reinterpret_cast<const uint8_t*>(&size), sizeof size, sum);
    }
    return sum;
}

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
        const RegularFile file(sceneDir + wxFileName::GetPathSeparator() + name);
        sum = Digest(file, static_cast<uint64_t>(kMaxModelFileBytes), sum);
    }
    return sum;
}

SceneDigest DigestScene(const wxString& sceneDir, const GameParameters& params)
{
    return SceneDigest{TuningDigest(params), ModelsDigest(sceneDir)};
}
