// regular_file.cpp -- tells a missing file from a directory or a device standing in its place, or one too large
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

wxString TooLargeOrNotAFileBecause(const wxString& path, long long maxBytes)
{
    const wxString notAFile = NotARegularFileBecause(path);
    if (!notAFile.empty()) {
        return notAFile;
    }
    const wxULongLong size = wxFileName::GetSize(path);
    if (size == wxInvalidSize) {
        return "its size cannot be read";
    }
    if (size > static_cast<unsigned long long>(maxBytes)) {
        constexpr long long kMiB = 1024 * 1024;
        return wxString::Format("larger than %lld MiB", maxBytes / kMiB);
    }
    return wxString();
}
