// text_lines.h -- a text file's lines one at a time, decoded as the toolkit's text file decodes them
#pragma once

#include <wx/string.h>

#include <string>

// The file is kept as its bytes and each line is decoded when it is reached, so that a line costs
// no memory once the next one is read, however many lines there are. Lines end at "\n", "\r\n" or
// "\r"; the encoding is told as the toolkit's automatic detection tells it: a byte order mark, else
// UTF-8, else ISO 8859-1.
class TextLines {
public:
    // Reads the regular file, of at most maxBytes; why it cannot be read (as RegularFile tells it), or empty.
    wxString Open(const wxString& path, long long maxBytes);
    // Takes the bytes themselves, as a file would hold them.
    void Assign(std::string bytes);

    // The next line without its ending, or false after the last one. Rewind starts again at the first.
    bool Next(wxString& line);
    void Rewind() { m_at = m_start; }

private:
    template <typename Char>
    bool NextIn(const Char* text, size_t size, wxString& line);

    std::string m_bytes;
    std::wstring m_wide;  // the whole text, for a file in UTF-16 or UTF-32 only
    std::wstring m_widened;  // the last ASCII line, each byte widened
    const wxMBConv* m_conv = nullptr;
    size_t m_start = 0;  // past a UTF-8 byte order mark
    size_t m_at = 0;
};
