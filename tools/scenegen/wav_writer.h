// wav_writer.h -- 16-bit PCM WAV output
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Every sound of the scene, the music and the effects, has one format: 16-bit stereo at this rate.
constexpr int kSceneSampleRate = 22050;
constexpr int kSceneChannels = 2;

// Samples are interleaved by channel.
bool WriteWav16(const std::string& path, int sampleRate, int channels, const std::vector<int16_t>& samples);
