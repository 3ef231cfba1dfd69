/*
 * Shows the low-fuel picture and runs its endless blink. ShowTip activates the object, sounds the
 * first warning and starts a back-and-forth tween that warns again after each step. HideTip only
 * deactivates the object; the tween ends in OnDisable, so it also stops when something else
 * switches the object off.
 */
#include "run/fuel_tip.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "menu/audio_manager.h"
#include "run/run_effects.h"

namespace run {

void FuelTip::Read(const nlohmann::json& f, engine::LoadContext&) {
  fuelTipAudio = f.value("fuelTipAudio", fuelTipAudio);
}

void FuelTip::Warn() {
  ++sounds_;
  menu::AudioManager::PlaySound(*this, fuelTipAudio);
}

void FuelTip::ShowTip() {
  // Repeated calls while the tip is shown neither restart the blink nor repeat the sound.
  if (isShow) return;
  gameObject().SetActive(true);
  isShow = true;
  auto* image = gameObject().GetComponent<engine::ui::Image>();
  // A blink stopped halfway leaves the picture faded, so it is made opaque before the next one
  // starts.
  if (image) image->color = engine::Color::White();
  Warn();
  if (!image) return;
  engine::Ref<engine::ui::Image> img(image);
  engine::Ref<FuelTip> self(this);
  tween = run::Tweens(*this)
              .To<float>(
                  image, [img] { return img ? img->color.a : 0.0f; },
                  [img](float a) {
                    if (img) img->color.a = a;
                  },
                  0.0f, kBlinkHalf)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1, engine::LoopType::Yoyo)
              .OnStepComplete([self] {
                if (self) self->Warn();
              });
}

void FuelTip::HideTip() {
  if (!isShow) return;
  isShow = false;
  gameObject().SetActive(false);  // stops the blink (OnDisable)
}

void FuelTip::OnDisable() {
  isShow = false;
  tween.Kill();
  tween = {};
}

}  // namespace run
