// scene_stamp.h -- what a scene directory's files were at one moment, so that two reads can be told apart
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

// Each file's size and modification time, by name; a save in between shows as a difference.
using SceneStamp = std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;

SceneStamp StampOf(const wxString& sceneDir);
