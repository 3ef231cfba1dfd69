#pragma once
// The tape of a run on "PlayUI/Scripts": records the pedals of every physics step, or plays a
// recorded run back in their place. GamePlay adds it before the vehicle is spawned, so its
// FixedUpdate runs ahead of the vehicle controller's in every step and the axis it records (or
// sets) is the one that step drives with.
#include <optional>

#include "engine/core/component.h"
#include "replay/run_record.h"

namespace run {

class GamePlay;

class RunTape : public engine::ComponentT<RunTape> {
 public:
  // Playing back `record`: the pedals, the boost presses and the seed come from it, the player's
  // input is ignored. Without one the tape records.
  std::optional<replay::RunRecord> playback;
  replay::RunRecord record;  // what has been recorded so far (the whole run once it ended)
  std::uint64_t step = 0;    // physics steps since the run started
  bool ghost = false;        // the run is a ghost beside the player's (it shows no screens)

  bool Playing() const { return playback.has_value(); }
  // The steps of the playback have all been played (the run then ends as it did).
  bool PlayedOut() const { return playback && step >= playback->input.Steps(); }
  // A boost fired; it drives from the next physics step on.
  void BoostFired() { boostPending_ = true; }

  void FixedUpdate() override;

 private:
  bool boostPending_ = false;
};

}  // namespace run
