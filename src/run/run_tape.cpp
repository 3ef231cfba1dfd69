#include "run/run_tape.h"

#include "run/game_play.h"
#include "run/my_car_controller.h"

namespace run {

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
  record.input.Push({static_cast<int>(car.HoriTemp), boostPending_});
  boostPending_ = false;
  ++step;
}

}  // namespace run
