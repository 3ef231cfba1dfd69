#pragma once
// The game's sound set: one recipe per file name.

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct SoundRecipe {
  std::string file;  // e.g. "coin.wav"
  std::function<Buffer()> make;
  bool loop;  // loops must join end to start without a click
};

const std::vector<SoundRecipe>& AllSounds();

}  // namespace soundgen
