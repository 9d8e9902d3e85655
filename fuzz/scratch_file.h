// scratch_file.h -- one file in a private directory, rewritten with every input, so that the
// harnesses read their bytes through the game's own file-reading code
#pragma once

#include "tools/harness/temp_dir.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

class ScratchFile {
public:
    // The directory is made in memory-backed storage when the system has it.
    explicit ScratchFile(const char* fileName);

    void Write(const uint8_t* data, size_t size);
    const wxString& Path() const { return m_path; }
    const wxString& Directory() const { return m_directory; }

private:
    TempDir m_scratch;
    wxString m_directory;
    wxString m_path;
};
