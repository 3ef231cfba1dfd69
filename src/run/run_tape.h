#pragma once
// The tape of a run on "PlayUI/Scripts": records the pedals of every physics step and the length
// of every frame, or plays a recorded run back in their place. GamePlay adds it when it wakes,
// before the vehicle is spawned and before the scene's first frame, so its FixedUpdate runs
// ahead of the vehicle controller's in every step and the axis it records (or sets) is the one
// that step drives with, and every frame of the run goes through it.
//
// What a frame's length decides in a run: the fuel burn, the glide after the fuel ran out, the
// delay before the results, a stuck part's wear and its fall, the tweens and timed routines, and
// on which frame each physics step falls (the ground probe, the speed and the course's growth
// are looked at once a frame). Driving the same frames again reproduces all of it.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "replay/run_record.h"

namespace run {

class GamePlay;

class RunTape : public engine::ComponentT<RunTape>, public engine::FrameClock {
 public:
  // Playing back `record`: the pedals, the boost presses, the frames and the seed come from it,
  // the player's input is ignored. Without one the tape records.
  std::optional<replay::RunRecord> playback;
  replay::RunRecord record;  // what has been recorded so far (the whole run once it ended)
  std::uint64_t step = 0;    // physics steps since the run started
  bool ghost = false;        // the run is a ghost beside the player's (it shows no screens)

  // Plays `recorded` back from the scene's first frame on.
  void Play(replay::RunRecord recorded);
  bool Playing() const { return playback.has_value(); }
  // The steps of the playback have all been played (the run then ends as it did).
  bool PlayedOut() const { return playback && step >= playback->input.Steps(); }
  // A boost fired; it drives from the next physics step on.
  void BoostFired() { boostPending_ = true; }
  // The run handed its results over: later frames are not part of it.
  void StopRecordingFrames() { recordingFrames_ = false; }

  // Most logic frames of a replay in one shown frame, and most game time it may fall behind.
  static constexpr int kMaxFramesPerShown = 120;
  static constexpr double kMaxBehindSeconds = 2.5;

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

  // engine::FrameClock: the recorded frames while playing back, quantised frames while recording.
  void Begin(double seconds) override;
  std::optional<float> Next() override;

 private:
  bool boostPending_ = false;
  int seen_ = 0;             // the axis at the last frame's end
  bool frameEnded_ = false;  // a frame ended since the last step
  bool recordingFrames_ = true;
  replay::FrameQuantiser quantiser_;
  double shown_ = 0;  // game seconds of the shown frame, as the loop would advance it
  bool firstOfShown_ = false;
  int framesThisShown_ = 0;
  double due_ = 0;  // game seconds of recorded frames due and not yet played
  std::uint64_t framesPlayed_ = 0;
};

}  // namespace run
