/*
 * The signal tools behind the recipes: a note generator, filters, and level and mixing helpers
 * that work in place on a buffer of floats. Times are given in seconds and turned into sample
 * counts by one rounding function, so lengths agree between callers. Levels may pass 1 while
 * sounds are being added up; callers bring them into range with Normalize at the end.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "wav_writer.h"

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Oscillator(Wave wave, double phase) {
  // phase in cycles, [0, 1)
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      // Runs from -1 at phase 0 up to 1 at 0.5 and back, passing 0 at 0.25 and 0.75.
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Soft:
      // A rounded square: the first odd harmonics only, so it stays warm rather than buzzy.
      return (std::sin(kTwoPi * phase) + std::sin(3 * kTwoPi * phase) / 5.0 + std::sin(5 * kTwoPi * phase) / 14.0) *
             0.85;
    case Wave::Bell:
      // Fundamental plus a quieter inharmonic partial gives a chime.
      return std::sin(kTwoPi * phase) * 0.75 + std::sin(kTwoPi * phase * 2.76) * 0.25;
  }
  return 0;
}

}  // namespace

// Rounds to the nearest sample: 0.003 s is 132.3 and gives 132. The result is unsigned, so seconds
// must not be negative.
std::size_t SamplesFor(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

// These shifts would keep a zero state at zero forever, which is why the constructor replaces seed
// 0 with 1.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
}

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void AddNote(Buffer& buf, const Note& note, bool wrap) {
  const std::size_t begin = SamplesFor(note.start);
  const std::size_t total = SamplesFor(note.length + note.release);
  const double dt = 1.0 / kSampleRate;
  if (!wrap && buf.size() < begin + total) buf.resize(begin + total, 0.0f);
  // With wrap an empty buffer stays empty, and the modulo below would divide by zero.
  if (buf.empty()) return;
  double phase = 0;
  for (std::size_t i = 0; i < total; ++i) {
    const double t = i * dt;
    double env;
    if (t < note.attack) {
      env = t / note.attack;
    } else if (t < note.length) {
      env = 1.0;
    } else {
      const double r = (t - note.length) / note.release;
      // The exponential alone would stop at about 5% and click; the linear factor brings it to
      // zero at the end. Halfway through, the level is 0.5 * e^-1.5, about 0.11.
      env = std::max(0.0, 1.0 - r) * std::exp(-3.0 * r);
    }
    double f = note.freq;
    if (note.freqEnd > 0) {
      const double k = std::min(1.0, t / note.length);
      // Glides by equal ratios, as pitch is heard: from 70 to 140 Hz the midpoint is about 99 Hz,
      // not 105. After length, k stays at 1 and the end pitch holds.
      f = note.freq * std::pow(note.freqEnd / note.freq, k);
    }
    if (note.vibratoHz > 0) f *= 1.0 + note.vibratoDepth * std::sin(kTwoPi * note.vibratoHz * t);
    // Adding up the phase step by step keeps the wave continuous while f changes; computing it as
    // f * t would make it jump.
    phase += f * dt;
    phase -= std::floor(phase);
    const float v = static_cast<float>(Oscillator(note.wave, phase) * env * note.amp);
    std::size_t at = begin + i;
    if (wrap) at %= buf.size();
    buf[at] += v;
  }
}

void LowPass(Buffer& buf, double cutoffHz) {
  // The share of the remaining gap that y closes per sample: about 0.16 for 1200 Hz.
  const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
  double y = 0;
  for (float& s : buf) {
    y += a * (s - y);
    s = static_cast<float>(y);
  }
}

void HighPass(Buffer& buf, double cutoffHz) {
  const double a = std::exp(-kTwoPi * cutoffHz / kSampleRate);
  double prevIn = 0, y = 0;
  for (float& s : buf) {
    y = a * (y + s - prevIn);
    prevIn = s;
    s = static_cast<float>(y);
  }
}

void BandPassSweep(Buffer& buf, double fromHz, double toHz, double q) {
  double low = 0, band = 0;
  const double damping = 1.0 / q;
  const std::size_t n = buf.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double k = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
    const double fc = fromHz + (toHz - fromHz) * k;
    // The cap of 7350 Hz keeps f at 1 or below, since 2 * sin(pi / 6) = 1; larger values can make
    // this filter unstable.
    const double f = 2.0 * std::sin(std::numbers::pi * std::min(fc, kSampleRate / 6.0) / kSampleRate);
    low += f * band;
    const double high = buf[i] - low - damping * band;
    band += f * high;
    buf[i] = static_cast<float>(band);
  }
}

void Normalize(Buffer& buf, float peak) {
  float maxAbs = 0;
  for (float s : buf) maxAbs = std::max(maxAbs, std::fabs(s));
  // Silence has no peak to scale, and dividing by it would fill the buffer with invalid numbers.
  if (maxAbs <= 0) return;
  const float g = peak / maxAbs;
  for (float& s : buf) s *= g;
}

void FadeEdges(Buffer& buf, double seconds) {
  // At most half the buffer, so the two fades never overlap in a very short sound.
  const std::size_t n = std::min(SamplesFor(seconds), buf.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    buf[i] *= g;
    buf[buf.size() - 1 - i] *= g;
  }
}

void Mix(Buffer& dst, const Buffer& src, std::size_t offset, float gain) {
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

}  // namespace soundgen
