// audio_mixer.h -- the program's one audio device, opened through SDL_mixer: a channel for the music, voices for effects
#pragma once

#include <SDL_stdinc.h>

#include <wx/string.h>

#include <vector>

struct Mix_Chunk;

// Samples in the mixer's format: 16-bit, left and right interleaved.
using StereoSamples = std::vector<Sint16>;

// A scene's sound file read and turned into the mixer's format; empty when it cannot be played. Such a file
// is silence without a word, except one that is there but cannot be opened, which is named in one line on
// standard error.
StereoSamples ReadForMixer(const wxString& path);

// The device, opened by the first sound that is to be played and kept for the life of the object: a scene
// without sounds opens none. No device means silence: nothing plays and nothing is said.
class AudioMixer {
public:
    // The bundled scene's sounds are made at this rate: loading them needs no resampling, which at start-up
    // would take longer than all the rest of the sound's work.
    static constexpr int kRate = 22050;
    static constexpr int kMusicChannel = 0;
    static constexpr int kFirstVoice = 1;
    static constexpr int kVoiceCount = 16;

    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the device unless that was tried before; whether it is open.
    bool Open();
    bool IsOk() const { return m_open; }

private:
    bool m_tried = false;
    bool m_audioStarted = false;
    bool m_open = false;
};

// A sound ready for the mixer's channels, keeping its own samples. Destroying it stops every channel that
// plays it, so it must go before the mixer does.
class MixerChunk {
public:
    // Opens the mixer for the samples; a null chunk (nothing to play) when there are none or no device.
    MixerChunk(AudioMixer& mixer, StereoSamples samples);
    ~MixerChunk();
    MixerChunk(const MixerChunk&) = delete;
    MixerChunk& operator=(const MixerChunk&) = delete;

    Mix_Chunk* Get() const { return m_chunk; }
    // 0 .. MIX_MAX_VOLUME, full at first; it scales the chunk wherever it plays, also while it plays.
    void SetVolume(int volume);

private:
    StereoSamples m_samples;
    Mix_Chunk* m_chunk = nullptr;
};
