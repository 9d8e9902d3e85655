// scene_stamp.cpp -- the sizes and times of a directory's files, without reading them
#include "tools/view/scene_stamp.h"

SceneStamp StampOf(const wxString& sceneDir)
{
    namespace fs = std::filesystem;
    SceneStamp stamp;
    std::error_code error;
    for (fs::directory_iterator entry(sceneDir.utf8_string(), error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code unreadable;
        const std::uintmax_t size = entry->file_size(unreadable);
        stamp[entry->path().filename().string()] = {unreadable ? 0 : size, entry->last_write_time(unreadable)};
    }
    return stamp;
}
