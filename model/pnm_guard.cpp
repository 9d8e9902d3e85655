// pnm_guard.cpp -- reads a PNM header with the same stream calls as the toolkit's PNM reader
#include "model/pnm_guard.h"

#include <wx/log.h>
#include <wx/stream.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

namespace {

// The reader skips lines that start with '#' at these points only, each with a text reader of its
// own, which also ends a line at a NUL character.
void SkipCommentLines(wxInputStream& stream)
{
    while (stream.Peek() == '#') {
        wxTextInputStream(stream).ReadLine();
    }
}

// The formats the reader accepts: grey and colour, as text and as bytes.
bool IsReadFormat(int kind) { return kind == '2' || kind == '3' || kind == '5' || kind == '6'; }

}  // namespace

bool IsPnmFatalToReader(wxInputStream& input)
{
    const wxFileOffset length = input.GetLength();
    wxBufferedInputStream stream(input);
    wxTextInputStream text(stream);
    SkipCommentLines(stream);
    const int magic = stream.GetC();
    const int kind = stream.GetC();
    if (magic != 'P' || !IsReadFormat(kind)) {
        return false;
    }
    text.ReadLine();
    SkipCommentLines(stream);
    wxUint32 width = 0;
    wxUint32 height = 0;
    text >> width >> height;
    SkipCommentLines(stream);
    wxUint16 maximum = 0;  // the reader's own type: 65536 wraps to 0
    text >> maximum;
    // Every sample takes at least one byte, as text or as a byte.
    const unsigned long long samples = (unsigned long long)width * height * (kind == '3' || kind == '6' ? 3 : 1);
    const bool longerThanFile = length != wxInvalidOffset && samples > (unsigned long long)length;
    return maximum == 0 || width == 0 || height == 0 || longerThanFile;
}

bool IsPnmFileFatalToReader(const wxString& path)
{
    wxLogNull quiet;  // an unreadable file is for the picture reader to report
    wxFileInputStream file(path);
    return file.IsOk() && IsPnmFatalToReader(file);
}
