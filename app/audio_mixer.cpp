// audio_mixer.cpp -- opening SDL audio and the mixer once, and turning WAV samples into the mixer's chunks
#include "app/audio_mixer.h"

#include "app/sdl_subsystem.h"
#include "app/wav_sound.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr int kChannels = 2;
constexpr int kBufferFrames = 512;  // about 23 ms: a shot is heard with its flash

// Whole stereo frames of 16-bit samples from bytes in the mixer's format.
StereoSamples WholeFrames(const Uint8* bytes, size_t count)
{
    StereoSamples samples(count / sizeof(Sint16) / kChannels * kChannels);
    std::memcpy(samples.data(), bytes, samples.size() * sizeof(Sint16));
    return samples;
}

// The sound's samples turned into the mixer's format; empty when SDL cannot convert them.
StereoSamples ToMixerFormat(const WavSound& sound)
{
    if (!sound.IsPlayable()) {
        return {};
    }
    const SDL_AudioSpec& spec = sound.Spec();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kChannels,
                          AudioMixer::kRate) < 0) {
        return {};
    }
    if (!cvt.needed) {
        return WholeFrames(sound.Samples(), sound.Bytes());
    }
    cvt.len = static_cast<int>(sound.Bytes());
    // SDL's room to work is len_mult times the input and is not cleared: pages it never writes stay untouched.
    std::unique_ptr<Uint8[]> work(new Uint8[static_cast<size_t>(cvt.len) * std::max(cvt.len_mult, 1)]);
    std::memcpy(work.get(), sound.Samples(), sound.Bytes());
    cvt.buf = work.get();
    if (SDL_ConvertAudio(&cvt) != 0) {
        return {};
    }
    return WholeFrames(work.get(), static_cast<size_t>(cvt.len_cvt));
}

}  // namespace

StereoSamples ReadForMixer(const wxString& path)
{
    const WavSound sound(path);
    if (sound.CannotBeOpened()) {
        std::fprintf(stderr, "%s: %s: it stays silent\n", path.utf8_string().c_str(), sound.Problem().c_str());
    }
    return ToMixerFormat(sound);
}

bool AudioMixer::Open()
{
    if (m_tried) {
        return m_open;
    }
    m_tried = true;
    m_audioStarted = StartSdlSubsystem(SDL_INIT_AUDIO);
    // No allowed changes: SDL converts to whatever the device really plays, so the chunks keep one format.
    m_open = m_audioStarted && Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) == 0;
    if (m_open) {
        Mix_AllocateChannels(kFirstVoice + kVoiceCount);
    }
    return m_open;
}

AudioMixer::~AudioMixer()
{
    if (m_open) {
        Mix_CloseAudio();
    }
    if (m_audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

MixerChunk::MixerChunk(AudioMixer& mixer, StereoSamples samples) : m_samples(std::move(samples))
{
    if (!m_samples.empty() && mixer.Open()) {
        m_chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(m_samples.data()),
                                    static_cast<Uint32>(m_samples.size() * sizeof(Sint16)));
    }
}

void MixerChunk::SetVolume(int volume)
{
    if (m_chunk != nullptr) {
        Mix_VolumeChunk(m_chunk, volume);
    }
}

MixerChunk::~MixerChunk()
{
    // Stops the channels that play it before the samples go.
    Mix_FreeChunk(m_chunk);
}
