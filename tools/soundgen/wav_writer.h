#pragma once
// Writes mono 16-bit PCM WAV files from float samples in [-1, 1].

#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

// Returns false when the file cannot be written. Samples are clamped to [-1, 1].
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate = kSampleRate);

}  // namespace soundgen
