// wav_writer.h -- 16-bit PCM WAV output
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Samples are interleaved by channel.
bool WriteWav16(const std::string& path, int sampleRate, int channels, const std::vector<int16_t>& samples);
