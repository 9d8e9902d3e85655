// scene_digest.cpp -- the scene directory's files, read within a bound, as one digest
#include "sim/scene_digest.h"

#include "model/regular_file.h"
#include "sim/replay_bytes.h"
#include "sim/replay_file.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <unistd.h>

#include <algorithm>

namespace {

// The file's bytes while bytesLeft lasts; a file longer than that adds its length instead of the rest.
uint64_t Digest(const RegularFile& file, uint64_t& bytesLeft, uint64_t sum)
{
    uint8_t buffer[1 << 16];
    const int fd = file.Descriptor();
    ssize_t got = 0;
    while (bytesLeft > 0 && (got = read(fd, buffer, std::min<uint64_t>(sizeof buffer, bytesLeft))) > 0) {
        sum = Fnv1a(buffer, static_cast<size_t>(got), sum);
        bytesLeft -= static_cast<uint64_t>(got);
    }
    if (bytesLeft == 0 && read(fd, buffer, 1) > 0) {
        const uint64_t size = static_cast<uint64_t>(file.Size());
        sum = Fnv1a(reinterpret_cast<const uint8_t*>(&size), sizeof size, sum);
    }
    return sum;
}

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
        if (extension == "wav" || extension == kReplayExtension) {
            continue;
        }
        const RegularFile file(path);
        if (!file.IsOpen()) {
            continue;
        }
        const std::string utf8 = name.GetFullName().utf8_string();
        sum = Fnv1a(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size() + 1, sum);
        sum = Digest(file, bytesLeft, sum);
    }
    return sum;
}
