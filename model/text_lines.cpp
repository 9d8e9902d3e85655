// text_lines.cpp -- splits and decodes lines lazily, so that a file costs its size and one line more
#include "model/text_lines.h"

#include "model/regular_file.h"

#include <wx/convauto.h>

#include <algorithm>


wxString TextLines::Open(const wxString& path, long long maxBytes)
{
    RegularFile file(path, maxBytes);
    std::string bytes;
    if (!file.ReadWhole(bytes)) {
        return file.Reason();
    }
    Assign(std::move(bytes));
    return wxString();
}

void TextLines::Assign(std::string bytes)
{
    m_bytes = std::move(bytes);
    m_wide.clear();
    m_start = 0;
    switch (wxConvAuto::DetectBOM(m_bytes.data(), m_bytes.size())) {
        case wxBOM_UTF32BE:
        case wxBOM_UTF32LE:
        case wxBOM_UTF16BE:
        case wxBOM_UTF16LE: {
            // Rare, and the wide text costs at most twice the bytes: decoded whole, as the toolkit does.
            m_wide = wxString(m_bytes.data(), wxConvAuto(), m_bytes.size()).ToStdWstring();
            m_bytes.clear();
            m_bytes.shrink_to_fit();
            m_conv = nullptr;
            break;
        }
        case wxBOM_UTF8:
            m_start = 3;
            m_conv = &wxConvUTF8;
            break;
        default: {
            const bool utf8 = wxConvUTF8.ToWChar(nullptr, 0, m_bytes.data(), m_bytes.size()) != wxCONV_FAILED;
            m_conv = utf8 ? static_cast<const wxMBConv*>(&wxConvUTF8) : &wxConvISO8859_1;
        }
    }
    m_at = m_start;
}

template <typename Char>
bool TextLines::NextIn(const Char* text, size_t size, wxString& line)
{
    if (m_at >= size) {
        return false;
    }
    size_t end = m_at;
    while (end < size && text[end] != Char('\n') && text[end] != Char('\r')) {
        ++end;
    }
    if (end == m_at) {
        line.clear();
    } else if constexpr (sizeof(Char) == 1) {
        // ASCII, the whole of most model files, is the same in both encodings and needs no converter.
        const bool ascii = std::all_of(text + m_at, text + end, [](char c) { return (c & 0x80) == 0; });
        if (ascii) {
            m_widened.assign(text + m_at, text + end);
            line.assign(m_widened.data(), m_widened.size());
        } else {
            line = wxString(text + m_at, *m_conv, end - m_at);
        }
    } else {
        line = wxString(text + m_at, end - m_at);
    }
    const bool dos = end + 1 < size && text[end] == Char('\r') && text[end + 1] == Char('\n');
    m_at = end + (dos ? 2 : 1);
    return true;
}

bool TextLines::Next(wxString& line)
{
    return m_conv != nullptr ? NextIn(m_bytes.data(), m_bytes.size(), line)
                             : NextIn(m_wide.data(), m_wide.size(), line);
}
