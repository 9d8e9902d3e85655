// sound_effects.cpp -- sfx_laser.wav, sfx_hit.wav and sfx_explode.wav: short, clean one-shots in the music's format
//
// Each effect is rendered as one channel in doubles, shaped by an envelope that starts and ends at zero (no
// click), scaled to its peak and written with the same sample in both channels: the game pans it itself.
#include "scene_assets.h"

#include "random.h"
#include "vector3.h"
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr double kFadeSeconds = 0.004;

using Mono = std::vector<double>;

Mono Silence(double seconds) { return Mono(static_cast<size_t>(std::lround(seconds * kSceneSampleRate))); }

double Time(size_t i) { return static_cast<double>(i) / kSceneSampleRate; }

// Short linear fades at both ends, so the first and last samples are exactly zero.
void FadeEnds(Mono& sound)
{
    const double seconds = Time(sound.size() - 1);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = Time(i);
        sound[i] *= std::clamp(std::min(t, seconds - t) / kFadeSeconds, 0.0, 1.0);
    }
}

bool Write(const std::string& path, Mono sound, double peak)
{
    FadeEnds(sound);
    double loudest = 1e-9;
    for (double v : sound)
        loudest = std::max(loudest, std::fabs(v));
    const double gain = peak * 32767.0 / loudest;
    std::vector<int16_t> pcm;
    pcm.reserve(sound.size() * kSceneChannels);
    for (double v : sound)
        pcm.insert(pcm.end(), kSceneChannels, static_cast<int16_t>(std::lround(v * gain)));
    return WriteWav16(path, kSceneSampleRate, kSceneChannels, pcm);
}

// A bright tone falling fast from a whistle to a hum, gone in a fifth of a second.
Mono Laser()
{
    Mono sound = Silence(0.22);
    double phase = 0.0;
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = Time(i);
        phase += (260.0 + 1700.0 * std::exp(-t / 0.045)) / kSceneSampleRate;
        const double tone = std::sin(2.0 * kPi * phase) + 0.3 * std::sin(4.0 * kPi * phase);
        sound[i] = tone * std::exp(-t / 0.07);
    }
    return sound;
}

// A knock of dull noise with two inharmonic rings of struck metal.
Mono Hit()
{
    SceneRandom random(0x5F1C);
    Mono sound = Silence(0.3);
    double lowPassed = 0.0;
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = Time(i);
        lowPassed += 0.25 * (random.Range(-1.0, 1.0) - lowPassed);
        const double ring = std::sin(2.0 * kPi * 820.0 * t) + 0.6 * std::sin(2.0 * kPi * 1373.0 * t);
        sound[i] = 1.6 * lowPassed * std::exp(-t / 0.035) + 0.35 * ring * std::exp(-t / 0.08);
    }
    return sound;
}

// As long as the fireball: a falling boom under a rumble that darkens as it dies, with a few crackles.
Mono Explosion()
{
    SceneRandom random(0xB00E);
    Mono sound = Silence(1.6);
    const double crackleFall = std::exp(-1.0 / (0.004 * kSceneSampleRate));
    double rumble = 0.0, boomPhase = 0.0, crackle = 0.0;
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = Time(i);
        const double darkening = 0.12 * std::exp(-t / 0.5) + 0.02;
        rumble += darkening * (random.Range(-1.0, 1.0) - rumble);
        boomPhase += (32.0 + 70.0 * std::exp(-t / 0.25)) / kSceneSampleRate;
        const double boom = std::sin(2.0 * kPi * boomPhase) * std::exp(-t / 0.4);
        crackle = random.Uniform() < 0.0015 * std::exp(-t / 0.6) ? 1.0 : crackle * crackleFall;
        const double attack = std::min(1.0, t / 0.01);
        sound[i] = attack * (5.0 * rumble * std::exp(-t / 0.5) + 0.8 * boom) + 0.3 * crackle * random.Range(-1.0, 1.0);
    }
    return sound;
}

}  // namespace

bool WriteSoundEffects(const std::string& directory)
{
    return Write(directory + "/sfx_laser.wav", Laser(), 0.5) && Write(directory + "/sfx_hit.wav", Hit(), 0.55) &&
           Write(directory + "/sfx_explode.wav", Explosion(), 0.8);
}
