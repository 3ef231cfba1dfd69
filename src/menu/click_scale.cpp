/*
 * Scales a button's object while it is pressed and plays a sound on the press. Awake hooks the two
 * handlers to the button on the same object; without a button nothing is hooked. A scale of 1
 * turns the scaling off and leaves the sound.
 */
#include "menu/click_scale.h"

#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_json.h"
#include "menu/audio_manager.h"

namespace menu {

void ClickScale::Read(const nlohmann::json& f, engine::LoadContext&) {
  engine::ui::ReadField(f, "scale", scale);
  engine::ui::ReadField(f, "time", time);
  engine::ui::ReadField(f, "sound", sound);
}

void ClickScale::Awake() {
  auto* button = gameObject().GetComponent<engine::ui::Button>();
  if (!button) return;
  engine::Ref<ClickScale> self(this);
  button->onPress.AddListener([self] {
    if (self) self->OnPress();
  });
  button->onRelease.AddListener([self] {
    if (self) self->OnRelease();
  });
}

void ClickScale::OnDisable() {
  // The tween is stopped before the size is reset, so an object disabled in mid-press comes back
  // at normal size.
  if (services().tweens) services().tweens->KillTweensOf(&gameObject());
  if (scale != 1) transform().SetLocalScale(1);
}

void ClickScale::OnPress() {
  if (scale != 1) ScaleTo(scale);
  if (!sound.empty()) AudioManager::PlaySound(*this, sound);
}

void ClickScale::OnRelease() {
  if (scale != 1) ScaleTo(1);
}

void ClickScale::ScaleTo(float to) {
  engine::TweenScheduler* tweens = services().tweens;
  // A quick release takes over from the press at the size reached so far.
  if (tweens) tweens->KillTweensOf(&gameObject());
  if (time <= 0 || !tweens) {
    transform().SetLocalScale(to);
    return;
  }
  tweens->Scale(gameObject(), to, time).SetEase(engine::Ease::InOutElastic).SetRealTime();
}

}  // namespace menu
