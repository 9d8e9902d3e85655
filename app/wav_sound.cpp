// wav_sound.cpp -- SDL reads the file; a file without one whole sample frame has nothing to play
#include "app/wav_sound.h"

#include "model/regular_file.h"

#include <SDL_error.h>

#include <wx/file.h>

namespace {

// The first bytes of a file, quoted, as text where they are printable, so that "OggS" or "ID3" shows
// what it is; empty for an empty file.
std::string FileStart(const wxString& path)
{
    constexpr size_t kShown = 4;
    wxFile file(path);
    char bytes[kShown] = {};
    const ssize_t read = file.IsOpened() ? file.Read(bytes, kShown) : 0;
    std::string text = "\"";
    for (ssize_t k = 0; k < read; ++k) {
        const unsigned char c = static_cast<unsigned char>(bytes[k]);
        text += c >= 0x20 && c < 0x7f ? std::string(1, char(c)) : wxString::Format("\\x%02x", c).ToStdString();
    }
    return read > 0 ? text + "\"" : std::string();
}

}  // namespace

WavSound::WavSound(const wxString& path)
{
    const wxString notAFile = NotARegularFileBecause(path);
    if (!notAFile.empty()) {
        m_problem = notAFile.utf8_string();
        return;
    }
    if (SDL_LoadWAV(static_cast<const char*>(path.fn_str()), &m_spec, &m_samples, &m_bytes) == nullptr) {
        m_samples = nullptr;
        m_bytes = 0;
        const std::string start = FileStart(path);
        m_problem = start.empty() ? std::string("an empty file")
                                  : "not a WAV file that can be played (it starts with " + start +
                                        "): " + SDL_GetError();
        return;
    }
    // Whole sample frames only, so that a loop never shifts the channels.
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(m_spec.format) / 8 * m_spec.channels;
    m_bytes = frameBytes == 0 ? 0 : m_bytes - m_bytes % frameBytes;
    if (m_bytes == 0) {
        m_problem = "no samples to play";
    }
}

WavSound::~WavSound()
{
    SDL_FreeWAV(m_samples);
}
