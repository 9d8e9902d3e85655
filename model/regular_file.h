// regular_file.h -- why a scene file cannot be read as a file, in words for the scene's author
#pragma once

#include <wx/string.h>

// "no such file", "a directory, not a file" or "not a regular file"; empty for a regular file.
wxString NotARegularFileBecause(const wxString& path);

// As NotARegularFileBecause, or "larger than N MiB" for a file over maxBytes, which is read whole
// and would cost many times its size; empty for a file that may be read.
wxString TooLargeOrNotAFileBecause(const wxString& path, long long maxBytes);
