// wav_writer.h -- 16-bit PCM WAV output
#pragma once

#include "app/audio_mixer.h"

#include <cstdint>
#include <string>
#include <vector>

// Every sound of the scene, the music and the effects, has one format: 16-bit stereo at the rate the game
// mixes at, so that the game loads them without resampling.
constexpr int kSceneSampleRate = AudioMixer::kRate;
constexpr int kSceneChannels = 2;

// Samples are interleaved by channel.
bool WriteWav16(const std::string& path, int sampleRate, int channels, const std::vector<int16_t>& samples);
