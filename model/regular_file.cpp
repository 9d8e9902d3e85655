// regular_file.cpp -- tells a missing file from a directory or a device standing in its place
#include "model/regular_file.h"

#include <wx/filename.h>

wxString NotARegularFileBecause(const wxString& path)
{
    if (wxFileName::DirExists(path)) {
        return "a directory, not a file";
    }
    if (!wxFileName::Exists(path)) {
        return "no such file";
    }
    if (!wxFileName::FileExists(path)) {
        return "not a regular file";
    }
    return wxString();
}
