/*
 * Shows the air time, flip and record messages on three labels and keeps the same strings in
 * public members even when a label is missing. Awake registers the object as the run's banners and
 * OnDestroy withdraws it. A reward banner is opened by a Show call, rewritten by later ones and
 * closed by its Hide call, while the record banner is a routine that times itself.
 */
#include "run/reward_banners.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"
#include "menu/audio_manager.h"
#include "run/run_effects.h"

namespace run {

void RewardBanners::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ctx.Link(f.value("fliprewardText", nlohmann::json()), fliprewardText);
  ctx.Link(f.value("airtimerewardText", nlohmann::json()), airtimerewardText);
  ctx.Link(f.value("recordText", nlohmann::json()), recordText);
}

void RewardBanners::Awake() {
  if (GamePlay* play = GamePlay::Instance(*GetScene())) play->banners = this;
}

void RewardBanners::OnDestroy() {
  // Only its own registration is withdrawn, so another banners object that has registered since
  // stays in place.
  if (GamePlay* play = GamePlay::Instance(*this); play && play->banners == this) play->banners = nullptr;
}

void RewardBanners::Open(engine::ui::Text& label, float fromDegrees, float toDegrees, double seconds) {
  engine::TweenScheduler& tw = run::Tweens(*this);
  engine::GameObject& o = label.gameObject();
  // A fade left from the last Close would make the new text transparent and then switch the object
  // off. Fades are keyed by the label, rotation and scale by the object, so both are cleared
  // before colour and scale are reset.
  tw.KillTweensOf(&o);
  tw.KillTweensOf(&label);
  label.color = engine::Color::White();
  o.transform().SetLocalScale(1);
  o.SetActive(true);
  o.transform().SetLocalRotation(fromDegrees);
  tw.Rotate(o, toDegrees, seconds);
}

void RewardBanners::Close(engine::ui::Text& label) {
  engine::TweenScheduler& tw = run::Tweens(*this);
  engine::GameObject& o = label.gameObject();
  engine::ui::Text* text = &label;
  tw.ShakeScale(o, 1, 0.5, 5);
  engine::Ref<engine::GameObject> ref = &o;
  // The fade waits half a second and lasts another half, so the object is switched off about one
  // second after the call.
  tw.To<float>(
        text, [text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0.0f, 0.5)
      .SetDelay(0.5)
      .OnComplete([ref] {
        if (ref) ref->SetActive(false);
      });
}

void RewardBanners::ShowReward(std::string_view label, int reward) {
  // Only the first call of a showing plays the opening; later ones just change the amount, so the
  // label does not swing in again.
  if (!airOpen_ && airtimerewardText) Open(*airtimerewardText, 90, 20, 0.25);
  airOpen_ = true;
  airText = localization::Text(game::ContextOf(services()), label) + std::to_string(reward);
  if (airtimerewardText) airtimerewardText->text = airText;
}

void RewardBanners::HideRewardText() {
  if (airtimerewardText && airOpen_) Close(*airtimerewardText);
  airOpen_ = false;
  menu::AudioManager::Vibrate(*this);
}

void RewardBanners::ShowFlipReward(std::string_view label, int reward, int time) {
  // A reward of 0 does not open the banner, but it does not close one that is already open either.
  if (!flipOpen_ && reward > 0 && fliprewardText) Open(*fliprewardText, 90, 20, 0.25);
  flipOpen_ = flipOpen_ || reward > 0;
  // The flip label is followed by " :" before the amount ("Flip :1000*2").
  flipText = localization::Text(game::ContextOf(services()), label) + " :" + std::to_string(reward) + "*" +
             std::to_string(time);
  if (fliprewardText) fliprewardText->text = flipText;
}

void RewardBanners::HideFlipRewardText() {
  if (fliprewardText && flipOpen_) Close(*fliprewardText);
  flipOpen_ = false;
  menu::AudioManager::Vibrate(*this);
}

void RewardBanners::ShowRecordText(std::string_view message) {
  // Ending the earlier routine keeps its 3 second wait from fading the newer message too soon. The
  // message is copied into a string because the routine outlives the caller's view.
  StopRoutine(record_);
  record_ = StartRoutine(Record(std::string(message)));
}

engine::Routine RewardBanners::Record(std::string message) {
  recordMessage = message;
  if (!recordText) co_return;
  engine::ui::Text* text = recordText.Get();
  Open(*text, 90, 0, 0.3);
  text->text = message;
  co_await engine::WaitSeconds(3);
  // The label may have gone during the wait, so it is tested again before the raw pointer is used.
  // Unlike Close, the fade leaves the object active at zero alpha, and the next Open turns it
  // white again.
  if (!recordText) co_return;
  run::Tweens(*this).To<float>(
      text, [text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0.0f, 1.0);
}

}  // namespace run
