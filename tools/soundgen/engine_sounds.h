#pragma once
// Engine loops, one per vehicle: each a one-second loop at its own idle firing rate and timbre;
// the game raises the pitch with the revs.

#include <vector>

#include "sounds.h"

namespace soundgen {

// Every frequency here is a whole number of hertz, so a one-second loop closes without a seam.
struct EngineVoice {
  const char* file;       // e.g. "engine_monster.wav"
  int firingHz;           // idle firing rate: the pitch of the engine
  int partials;           // harmonics of the firing rate
  double tilt;            // harmonic k has amplitude 1 / k^tilt: higher is darker
  double oddGain;         // odd harmonics against even ones: below 1 is smoother, 1 is buzzier
  int lumpHz;             // rate of the unevenness between cylinders
  double lumpDepth;       // how uneven the firing is (a single or a V-twin lumps most)
  double rumble;          // low noise pulsing with the firing: exhaust and mechanics
  double rumbleCutoffHz;  // how rough the rumble sounds
  double cutoffHz;        // final low-pass: muffled below 1000, bright above 2500
  int whineHz;            // a gear or electric whine on top (0: none)
  double whine;           // its level
  double hiss;            // high rushing noise (a rocket, a turbo)
  unsigned seed;
};

const std::vector<EngineVoice>& EngineVoices();

Buffer EngineLoop(const EngineVoice& voice);

}  // namespace soundgen
