#pragma once
// The game's sound set: one recipe per file name.

#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct SoundRecipe {
  std::string file;  // e.g. "coin.wav"
  Buffer (*make)();
  bool loop;  // loops must join end to start without a click
};

const std::vector<SoundRecipe>& AllSounds();

}  // namespace soundgen
