#pragma once
// Small synthesis toolkit for the game's sound effects: oscillators, envelopes, noise, filters.
// Everything is deterministic so a build always produces the same files.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

using Buffer = std::vector<float>;

std::size_t SamplesFor(double seconds);

// Seeded white noise in [-1, 1] (xorshift; the same seed gives the same sounds on every build).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next();

 private:
  std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Soft, Bell };

struct Note {
  double start = 0;     // seconds
  double length = 0.2;  // seconds of sustain before the release tail
  double freq = 440;    // Hz at the start
  double freqEnd = 0;   // Hz at the end of `length` (0 = no glide)
  float amp = 0.5f;
  double attack = 0.005;  // seconds
  double release = 0.1;   // seconds of exponential-ish fade after `length`
  Wave wave = Wave::Sine;
  double vibratoHz = 0;
  double vibratoDepth = 0;  // fraction of the frequency
};

// Adds a note to the buffer. With `wrap` the tail that runs past the end continues at the start,
// which keeps a loop seamless.
void AddNote(Buffer& buf, const Note& note, bool wrap = false);

// Convenience for musical pitches: MIDI note number -> Hz.
double Midi(int note);

// One-pole low-pass with cutoff in Hz, in place.
void LowPass(Buffer& buf, double cutoffHz);
// One-pole high-pass with cutoff in Hz, in place.
void HighPass(Buffer& buf, double cutoffHz);

// State-variable band-pass whose centre moves linearly from `fromHz` to `toHz` over the buffer.
void BandPassSweep(Buffer& buf, double fromHz, double toHz, double q);

// Scales the buffer so its largest absolute sample equals `peak`.
void Normalize(Buffer& buf, float peak);

// Short linear fades at both ends so a one-shot starts and stops without a click.
void FadeEdges(Buffer& buf, double seconds);

// Adds `src` scaled by `gain` into `dst` starting at sample `offset` (dst grows as needed).
void Mix(Buffer& dst, const Buffer& src, std::size_t offset, float gain);

}  // namespace soundgen
