/*
 * Renders the engine loops: a table describes the voices, and one renderer turns a voice into a
 * one-second buffer by summing harmonics, adding noise that pulses with the firing, filtering, and
 * setting the level last. The filters run around the loop instead of along it, because a filter
 * that starts from zero would leave a jump where the end meets the start. The noise is seeded from
 * the voice, so the same numbers give the same samples again.
 */
#include "engine_sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "wav_writer.h"

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Runs a one-pole low-pass around a loop twice so the filter state at the end matches the start.
void LowPassLoop(Buffer& buf, double cutoffHz) {
  const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
  double y = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (float& s : buf) {
      y += a * (s - y);
      // The first pass only brings the filter to the state it has at the end of the loop. Writing
      // during that pass would make the second one filter samples that were already filtered.
      if (pass == 1) s = static_cast<float>(y);
    }
  }
}

// The high-pass counterpart: the input minus its low-passed self.
void HighPassLoop(Buffer& buf, double cutoffHz) {
  Buffer low = buf;
  LowPassLoop(low, cutoffHz);
  for (std::size_t i = 0; i < buf.size(); ++i) buf[i] -= low[i];
}

}  // namespace

// The recipes in sounds.cpp keep references to these elements, so the table has to stay a static
// that is never resized.
const std::vector<EngineVoice>& EngineVoices() {
  // file, firing, partials, tilt, odd, lump Hz, lump, rumble, rumble cutoff, cutoff, whine Hz, whine, hiss, seed
  static const std::vector<EngineVoice> voices = {
      // The Hopper's engine is the game's default loop.
      {"engine_loop.wav", 30, 24, 1.1, 0.7, 15, 0.22, 3.0, 400, 1400, 0, 0, 0, 0xC0FFEEu},
      {"engine_trailbike.wav", 44, 24, 0.9, 0.8, 22, 0.5, 2.0, 600, 2200, 0, 0, 0, 11u},
      {"engine_ridgetruck.wav", 26, 24, 1.1, 0.75, 13, 0.35, 4.5, 350, 1100, 0, 0, 0, 12u},
      {"engine_dunebuggy.wav", 36, 24, 1.0, 1.0, 18, 0.3, 2.5, 500, 1800, 0, 0, 0, 13u},
      {"engine_gokart.wav", 70, 30, 0.8, 1.0, 35, 0.1, 1.0, 900, 3200, 0, 0, 0, 14u},
      {"engine_scooter.wav", 58, 28, 0.85, 0.9, 29, 0.2, 1.2, 800, 2800, 0, 0, 0, 15u},
      {"engine_camper.wav", 24, 24, 1.0, 0.8, 12, 0.25, 3.5, 900, 1200, 0, 0, 0, 16u},
      {"engine_crawler.wav", 20, 24, 1.15, 0.7, 10, 0.4, 5.0, 300, 900, 0, 0, 0, 17u},
      {"engine_monster.wav", 18, 24, 1.1, 0.7, 9, 0.5, 6.0, 300, 800, 0, 0, 0, 18u},
      {"engine_snowcat.wav", 28, 24, 1.1, 0.75, 14, 0.3, 3.0, 500, 1300, 620, 0.08, 0, 19u},
      {"engine_chopper.wav", 32, 24, 1.0, 0.7, 16, 0.6, 4.0, 350, 1200, 0, 0, 0, 20u},
      {"engine_rocket.wav", 40, 20, 1.0, 0.8, 20, 0.15, 2.0, 600, 2400, 0, 0, 0.9, 21u},
      {"engine_tractor.wav", 16, 24, 1.3, 0.7, 8, 0.45, 4.0, 300, 700, 0, 0, 0, 22u},
      {"engine_rover.wav", 110, 6, 1.6, 0.8, 0, 0.0, 0.2, 800, 2500, 880, 0.2, 0, 23u},
      {"engine_racer.wav", 60, 30, 0.95, 0.85, 30, 0.05, 1.5, 900, 3500, 0, 0, 0, 24u},
  };
  return voices;
}

Buffer EngineLoop(const EngineVoice& v) {
  const std::size_t n = SamplesFor(1.0);
  Buffer buf(n, 0.0f);
  Noise rnd(v.seed);
  std::vector<double> phases(static_cast<std::size_t>(v.partials));
  // Next() is in [-1, 1], so the phases spread over 0 to 2 pi. With equal phases the harmonics
  // would line up into one sharp spike per cycle.
  for (double& p : phases) p = (rnd.Next() + 1.0) * std::numbers::pi;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double s = 0;
    for (int k = 1; k <= v.partials; ++k) {
      // The fundamental is odd too, so oddGain also scales it: with tilt 1.1 and oddGain 0.7,
      // harmonics 1, 2 and 3 get about 0.70, 0.47 and 0.21.
      const double amp = 1.0 / std::pow(k, v.tilt) * (k % 2 == 0 ? 1.0 : v.oddGain);
      s += amp * std::sin(kTwoPi * v.firingHz * k * t + phases[static_cast<std::size_t>(k - 1)]);
    }
    // Unevenness between cylinders makes it sound mechanical rather than like a tone.
    const double lump =
        1.0 + v.lumpDepth * std::sin(kTwoPi * v.lumpHz * t) + 0.08 * std::sin(kTwoPi * std::max(1, v.lumpHz / 3) * t);
    // The slower wobble uses integer division to stay on a whole number of hertz: 22 / 3 gives 7,
    // and a lumpHz of 0 is raised to 1.
    s *= lump;
    if (v.whineHz > 0) s += v.whine * std::sin(kTwoPi * v.whineHz * t);
    buf[i] = static_cast<float>(s);
  }
  Buffer rumble(n, 0.0f);
  for (float& s : rumble) s = rnd.Next();
  LowPassLoop(rumble, v.rumbleCutoffHz);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double pulse = 0.5 + 0.5 * std::sin(kTwoPi * v.firingHz * t);
    buf[i] += static_cast<float>(rumble[i] * v.rumble * pulse * pulse);
  }
  LowPassLoop(buf, v.cutoffHz);
  // Hiss joins after the final low-pass, so cutoffHz does not dull it.
  if (v.hiss > 0) {
    Buffer air(n, 0.0f);
    for (float& s : air) s = rnd.Next();
    HighPassLoop(air, 1500);
    LowPassLoop(air, 5000);
    for (std::size_t i = 0; i < n; ++i) buf[i] += static_cast<float>(air[i] * v.hiss);
  }
  // Scaling keeps the seam intact, while a fade at the edges would be heard as a dip once a
  // second.
  Normalize(buf, 0.6f);
  return buf;
}

}  // namespace soundgen
