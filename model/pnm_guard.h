// pnm_guard.h -- spots PNM pictures whose header would bring down the toolkit's PNM reader
#pragma once

class wxInputStream;
class wxString;

// The toolkit's PNM reader divides every sample by the header's maximum value without checking it
// for 0, writes pixels into an image it failed to create when a side is 0, and clears (and, for
// text samples, reads sample by sample) the whole image its header claims, however short the file.
// True for bytes whose header, read the way that reader reads it, has a maximum or a side of 0, or
// claims more samples than the bytes could hold.
bool IsPnmFatalToReader(wxInputStream& stream);

// The same for the file at path; false when the file cannot be read.
bool IsPnmFileFatalToReader(const wxString& path);
