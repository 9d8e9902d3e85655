// music.cpp -- music_game.wav: a calm loop in A minor with pads, bass and a soft echoing arpeggio
//
// Everything is rendered into a circular buffer one loop long: a note or an echo that runs past the
// end continues at the start, so the last sample leads straight into the first.
#include "scene_assets.h"

#include "vector3.h"
#include "wav_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kSampleRate = kSceneSampleRate;
constexpr double kBeatsPerMinute = 96.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBarsPerChord = 2;

struct Chord {
    int bass;                 // MIDI note
    std::array<int, 3> pad;   // MIDI notes, voiced close together
};

// Am F C G | Am F Dm E: the E major at the end leans back into the A minor at the start.
constexpr Chord kProgression[] = {
    {45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {52, 55, 60}}, {43, {50, 55, 59}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {40, {56, 59, 64}},
};
constexpr int kChordCount = sizeof kProgression / sizeof kProgression[0];

constexpr double kBeatSeconds = 60.0 / kBeatsPerMinute;
constexpr double kChordSeconds = kBeatSeconds * kBeatsPerBar * kBarsPerChord;
constexpr double kLoopSeconds = kChordSeconds * kChordCount;

double Frequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// One cycle of a tone made of harmonics, read with linear interpolation.
class Wavetable {
public:
    explicit Wavetable(const std::vector<double>& harmonics) : m_samples(kLength + 1)
    {
        for (int i = 0; i <= kLength; ++i) {
            double v = 0.0;
            for (size_t k = 0; k < harmonics.size(); ++k)
                v += harmonics[k] * std::sin(2.0 * kPi * (k + 1) * i / kLength);
            m_samples[i] = v;
        }
    }
    double At(double phase) const  // phase in cycles
    {
        const double f = (phase - std::floor(phase)) * kLength;
        const int i = static_cast<int>(f);
        return m_samples[i] + (m_samples[i + 1] - m_samples[i]) * (f - i);
    }

private:
    static constexpr int kLength = 4096;
    std::vector<double> m_samples;
};

Wavetable PadTone()
{
    std::vector<double> harmonics;
    for (int k = 1; k <= 10; ++k)
        harmonics.push_back(std::exp(-k / 3.0) / k);
    return Wavetable(harmonics);
}

class Loop {
public:
    Loop() : m_length(static_cast<size_t>(std::lround(kLoopSeconds * kSampleRate))), m_left(m_length), m_right(m_length) {}

    size_t Length() const { return m_length; }
    // Adds a tone at `start` seconds; envelope(t) gives its amplitude t seconds after the start.
    template <typename Envelope>
    void AddTone(const Wavetable& tone, double start, double seconds, double frequency, double left, double right,
                 Envelope envelope)
    {
        const size_t first = static_cast<size_t>(std::lround(start * kSampleRate));
        const size_t count = static_cast<size_t>(seconds * kSampleRate);
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double v = tone.At(frequency * t) * envelope(t);
            const size_t at = (first + i) % m_length;
            m_left[at] += v * left;
            m_right[at] += v * right;
        }
    }
    // A ping-pong echo that is itself periodic: three passes round the loop settle the feedback.
    void AddEcho(const Loop& source, double delaySeconds, double feedback, double level)
    {
        const size_t delay = static_cast<size_t>(std::lround(delaySeconds * kSampleRate));
        std::vector<double> left(m_length), right(m_length);
        for (size_t n = 0; n < 3 * m_length; ++n) {
            const size_t at = n % m_length, from = (n + m_length - delay % m_length) % m_length;
            left[at] = source.m_right[from] + feedback * right[from];
            right[at] = source.m_left[from] + feedback * left[from];
        }
        for (size_t i = 0; i < m_length; ++i) {
            m_left[i] += level * left[i];
            m_right[i] += level * right[i];
        }
    }
    void Mix(const Loop& other)
    {
        for (size_t i = 0; i < m_length; ++i) {
            m_left[i] += other.m_left[i];
            m_right[i] += other.m_right[i];
        }
    }
    std::vector<int16_t> ToPcm(double peak) const
    {
        double loudest = 1e-9;
        for (size_t i = 0; i < m_length; ++i)
            loudest = std::max({loudest, std::fabs(m_left[i]), std::fabs(m_right[i])});
        const double gain = peak * 32767.0 / loudest;
        std::vector<int16_t> pcm;
        pcm.reserve(2 * m_length);
        for (size_t i = 0; i < m_length; ++i) {
            pcm.push_back(static_cast<int16_t>(std::lround(m_left[i] * gain)));
            pcm.push_back(static_cast<int16_t>(std::lround(m_right[i] * gain)));
        }
        return pcm;
    }

private:
    size_t m_length;
    std::vector<double> m_left, m_right;
};

// Slow swells that overlap the next chord; each note is three slightly detuned voices spread left and right.
void AddPads(Loop& loop, const Wavetable& tone)
{
    const double release = 1.6, length = kChordSeconds + release;
    const double detune[3] = {-0.0025, 0.0, 0.0021};
    const double pan[3] = {0.85, 0.5, 0.15};
    for (int c = 0; c < kChordCount; ++c)
        for (int note : kProgression[c].pad)
            for (int voice = 0; voice < 3; ++voice)
                loop.AddTone(tone, c * kChordSeconds, length, Frequency(note) * (1.0 + detune[voice]), 0.1 * pan[voice],
                             0.1 * (1.0 - pan[voice]), [&](double t) {
                                 const double rise = std::min(1.0, t / 1.2);
                                 const double fall = t < kChordSeconds ? 1.0 : 1.0 - (t - kChordSeconds) / release;
                                 return rise * rise * std::max(fall, 0.0) * (0.85 + 0.15 * std::sin(2.0 * kPi * t / 3.3));
                             });
}

// Root and fifth in a gentle dotted rhythm, plucked and round.
void AddBass(Loop& loop, const Wavetable& tone)
{
    const struct {
        double beat, length;
        int interval;
    } pattern[] = {{0.0, 1.5, 0}, {1.5, 0.5, 0}, {2.0, 1.5, 7}, {3.5, 0.5, 12}};
    for (int c = 0; c < kChordCount; ++c)
        for (int bar = 0; bar < kBarsPerChord; ++bar)
            for (const auto& step : pattern) {
                const double start = c * kChordSeconds + (bar * kBeatsPerBar + step.beat) * kBeatSeconds;
                const double seconds = step.length * kBeatSeconds;
                loop.AddTone(tone, start, seconds + 0.1, Frequency(kProgression[c].bass + step.interval), 0.35, 0.35,
                             [&](double t) {
                                 const double attack = std::min(1.0, t / 0.01);
                                 const double tail = t < seconds ? 1.0 : std::max(0.0, 1.0 - (t - seconds) / 0.1);
                                 return attack * tail * (0.55 + 0.45 * std::exp(-t / 0.35));
                             });
            }
}

// Eighth notes climbing and falling through the chord an octave up, soft in the first phrase.
void AddArpeggio(Loop& loop, const Wavetable& tone)
{
    const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int c = 0; c < kChordCount; ++c) {
        const std::array<int, 3>& pad = kProgression[c].pad;
        const int notes[4] = {pad[0] + 12, pad[1] + 12, pad[2] + 12, pad[0] + 24};
        const double level = c < kChordCount / 2 ? 0.05 : 0.08;
        for (int step = 0; step < kBarsPerChord * kBeatsPerBar * 2; ++step) {
            const double start = c * kChordSeconds + step * 0.5 * kBeatSeconds;
            const double accent = step % 4 == 0 ? 1.0 : 0.75;
            const double pan = step % 2 == 0 ? 0.62 : 0.38;
            loop.AddTone(tone, start, 1.2, Frequency(notes[order[step % 8]]), level * accent * pan,
                         level * accent * (1.0 - pan),
                         [](double t) { return std::min(1.0, t / 0.004) * std::exp(-t / 0.28); });
        }
    }
}

}  // namespace

bool WriteMusic(const std::string& directory)
{
    Loop music, arpeggio;
    AddPads(music, PadTone());
    AddBass(music, Wavetable({1.0, 0.35, 0.08}));
    AddArpeggio(arpeggio, Wavetable({1.0, 0.0, 0.25, 0.0, 0.08}));
    music.Mix(arpeggio);
    music.AddEcho(arpeggio, 0.75 * kBeatSeconds, 0.45, 0.6);
    return WriteWav16(directory + "/music_game.wav", kSampleRate, kSceneChannels, music.ToPcm(0.7));
}
