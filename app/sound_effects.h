// sound_effects.h -- the fight's shots, hits and explosions, heard from the camera ship on a few voices
#pragma once

#include "app/audio_mixer.h"
#include "app/sound_placement.h"
#include "sim/sound_events.h"
#include "view/sound_output.h"

#include <wx/string.h>

#include <memory>

// The three optional effects of a scene directory: sfx_laser.wav, sfx_hit.wav and sfx_explode.wav. A missing
// or unplayable file leaves its effect silent, without a box (see ReadForMixer).
class SoundEffects final : public SoundOutput {
public:
    SoundEffects(AudioMixer& mixer, const wxString& scenePath);
    ~SoundEffects();
    SoundEffects(const SoundEffects&) = delete;
    SoundEffects& operator=(const SoundEffects&) = delete;

    bool Has(SoundEffect effect) const { return m_bank[Index(effect)][0] != nullptr; }

    // Starts the recorded sounds as heard from the listener (the camera ship, its matrix): nearest first,
    // each on a free voice or over a voice whose sound ranks later. Allocates nothing.
    void Play(const SoundEventLog& events, const Matrix4f& listener, int listenerShip) override;

    // Holds the sounds that are playing where they are, or lets them go on; the music is not touched.
    void SetPaused(bool paused) override;

    // Scales every effect, 0 .. kFullVolume (full at first), at once, also the sounds that play.
    void SetVolume(int volume);

private:
    static int Index(SoundEffect effect) { return static_cast<int>(effect); }
    void Load(SoundEffect effect, const wxString& path);
    void FindBusyVoices();

    AudioMixer& m_mixer;
    // Every effect at every pan step, made once: a start is then only the mixer's volume and play calls.
    std::unique_ptr<MixerChunk> m_bank[kSoundEffectCount][kPanSteps];
    Voice m_voices[AudioMixer::kVoiceCount];
};
