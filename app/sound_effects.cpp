// sound_effects.cpp -- loading the effects at every pan step, and starting the nearest sounds on the voices
#include "app/sound_effects.h"

#include "model/scene_files.h"
#include "sim/vec_math.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>

namespace {

static_assert(kFullVolume == MIX_MAX_VOLUME);

static_assert(std::size(kSoundEffectFiles) == kSoundEffectCount, "one file for each effect, in their order");

// The effect's left and right channels together, weighted for one pan step.
StereoSamples Panned(const StereoSamples& samples, int panStep)
{
    float left = 0.0f, right = 0.0f;
    PanGains(panStep, left, right);
    StereoSamples out(samples.size());
    for (size_t k = 0; k + 1 < samples.size(); k += 2) {
        const float mono = 0.5f * (static_cast<float>(samples[k]) + static_cast<float>(samples[k + 1]));
        out[k] = static_cast<Sint16>(std::lround(mono * left));
        out[k + 1] = static_cast<Sint16>(std::lround(mono * right));
    }
    return out;
}

}  // namespace

SoundEffects::SoundEffects(AudioMixer& mixer, const wxString& scenePath) : m_mixer(mixer)
{
    for (int e = 0; e < kSoundEffectCount; ++e) {
        Load(static_cast<SoundEffect>(e), scenePath + "/" + kSoundEffectFiles[e]);
    }
}

// The bank goes first, which stops the voices that play it.
SoundEffects::~SoundEffects() = default;

void SoundEffects::Load(SoundEffect effect, const wxString& path)
{
    const StereoSamples samples = ReadForMixer(path);
    if (samples.empty() || !m_mixer.Open()) {
        return;
    }
    for (int step = 0; step < kPanSteps; ++step) {
        m_bank[Index(effect)][step] = std::make_unique<MixerChunk>(m_mixer, Panned(samples, step));
    }
}

void SoundEffects::Play(const SoundEventLog& events, const Matrix4f& listener, int listenerShip)
{
    if (!m_mixer.IsOk() || events.Count() == 0) {
        return;
    }
    struct Ranked {
        float rank;
        const SoundEvent* event;
    };
    const SoundListener heard{listenerShip, Position(listener)};
    std::array<Ranked, SoundEventLog::kCapacity> nearestFirst;
    int count = 0;
    for (const SoundEvent& event : events) {
        nearestFirst[count++] = Ranked{HearingRank(event, heard), &event};
    }
    std::sort(nearestFirst.begin(), nearestFirst.begin() + count,
              [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
    FindBusyVoices();
    for (int k = 0; k < count; ++k) {
        const SoundEvent& event = *nearestFirst[k].event;
        const SoundPlacement placement = PlaceSound(listener, event.where);
        // Too far to be heard: it takes no voice. The camera ship's own shots are always near.
        if (!Has(event.effect) || placement.volume == 0) {
            continue;
        }
        const int voice = PickVoice(m_voices, AudioMixer::kVoiceCount, nearestFirst[k].rank);
        if (voice < 0) {
            break;  // every later sound ranks later still
        }
        const int channel = AudioMixer::kFirstVoice + voice;
        // The voice's old sound stops before the volume changes, so that no tail of it plays at the new one.
        Mix_HaltChannel(channel);
        Mix_Volume(channel, placement.volume);
        Mix_PlayChannel(channel, m_bank[Index(event.effect)][placement.panStep]->Get(), 0);
        m_voices[voice] = Voice{true, nearestFirst[k].rank};
    }
}

void SoundEffects::SetPaused(bool paused)
{
    if (!m_mixer.IsOk()) {
        return;
    }
    for (int v = 0; v < AudioMixer::kVoiceCount; ++v) {
        if (paused) {
            Mix_Pause(AudioMixer::kFirstVoice + v);
        } else {
            Mix_Resume(AudioMixer::kFirstVoice + v);
        }
    }
}

void SoundEffects::SetVolume(int volume)
{
    for (auto& steps : m_bank) {
        for (auto& chunk : steps) {
            if (chunk) {
                chunk->SetVolume(volume);
            }
        }
    }
}

void SoundEffects::FindBusyVoices()
{
    for (int v = 0; v < AudioMixer::kVoiceCount; ++v) {
        m_voices[v].busy = Mix_Playing(AudioMixer::kFirstVoice + v) != 0;
    }
}
