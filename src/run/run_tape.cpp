/*
 * Turns a run into a list of step inputs and frame lengths, or feeds such a list back into the
 * vehicle controller. `step` indexes the pedals and moves in FixedUpdate, while `framesPlayed_`
 * indexes the frames and moves in Next. Update and LateUpdate handle the axis as it stood at a
 * frame's end, apart from the axis a step drives with. Begin opens a shown frame, and Next then
 * gives out logic frames until it returns nullopt.
 */
#include "run/run_tape.h"

#include <algorithm>
#include <utility>

#include "engine/core/scene.h"
#include "run/game_play.h"
#include "run/my_car_controller.h"

namespace run {

void RunTape::Awake() {
  engine::Time& t = GetScene()->time();
  t.SetFrameClock(this);
  record.stepPhase = t.StepPhase();
}

void RunTape::OnDestroy() {
  // Another tape may have become the clock since, and its hook must stay.
  if (engine::Scene* scene = GetScene(); scene && scene->time().GetFrameClock() == this)
    scene->time().SetFrameClock(nullptr);
}

// Counters are not rewound here, so playback begins at the current step and frame; call it before
// either has moved.
void RunTape::Play(replay::RunRecord recorded) {
  playback = std::move(recorded);
  if (engine::Scene* scene = GetScene()) scene->time().SetStepPhase(playback->stepPhase);
}

void RunTape::FixedUpdate() {
  GamePlay* play = GamePlay::Instance(*this);
  if (!play || !play->carController || play->Ended()) return;
  MyCarController& car = *play->carController;
  if (playback) {
    const replay::StepInput in = playback->input.At(step++);
    car.HoriTemp = static_cast<float>(in.axis);
    if (in.boost) play->FireNitrogen();
    return;
  }
  const int axis = static_cast<int>(car.HoriTemp);
  // After LateUpdate saw 1, a step with axis 0 stores seen 1; a second step in the same frame
  // stores seen 0, its own axis.
  record.input.Push({axis, boostPending_, frameEnded_ ? seen_ : axis});
  boostPending_ = false;
  frameEnded_ = false;
  ++step;
}

void RunTape::LateUpdate() {
  GamePlay* play = GamePlay::Instance(*this);
  if (playback || !play || !play->carController) return;
  seen_ = static_cast<int>(play->carController->HoriTemp);
  frameEnded_ = true;
}

void RunTape::Update() {
  // The vehicle looks at the pedals at the frame's end (its speed's sign): it sees what it saw
  // when the run was driven before the step to come.
  GamePlay* play = GamePlay::Instance(*this);
  if (!playback || !play || !play->carController || play->Ended()) return;
  play->carController->HoriTemp = static_cast<float>(playback->input.At(step).seen);
}

void RunTape::Begin(double seconds) {
  shown_ = seconds;
  firstOfShown_ = true;
  framesThisShown_ = 0;
  // Time over the cap is dropped: 2.4 due plus 0.2 leaves 2.5.
  if (playback) due_ = std::min(due_ + seconds, kMaxBehindSeconds);
}

std::optional<float> RunTape::Next() {
  const bool first = std::exchange(firstOfShown_, false);
  if (playback && framesPlayed_ < playback->frames.Frames()) {
    const float length = replay::FrameSeconds(playback->frames.At(framesPlayed_));
    // The scene's first frame runs at once, as it did; later ones when the replay's clock is there.
    if (framesPlayed_ == 0) due_ = std::max(due_, static_cast<double>(length));
    if (framesThisShown_ < kMaxFramesPerShown && due_ + 1e-6 >= length) {
      due_ = std::max(0.0, due_ - length);
      ++framesPlayed_;
      ++framesThisShown_;
      return length;
    }
    // With 0.010 due and a frame of 0.016, the first call gives a zero-length frame and the next
    // one ends the shown frame.
    return first ? std::optional<float>(0.0f) : std::nullopt;
  }
  if (!first) return std::nullopt;
  if (playback || !recordingFrames_) return static_cast<float>(shown_);
  const std::uint32_t quanta = quantiser_.Take(shown_);
  record.frames.Push(quanta);
  // The run advances by the rounded length that was stored, not by `shown_`, so playback gets the
  // same number.
  return replay::FrameSeconds(quanta);
}

}  // namespace run
