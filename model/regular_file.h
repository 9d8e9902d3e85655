// regular_file.h -- why a scene file cannot be read as a file, in words for the scene's author
#pragma once

#include <wx/string.h>

// "no such file", "a directory, not a file" or "not a regular file"; empty for a regular file.
wxString NotARegularFileBecause(const wxString& path);
