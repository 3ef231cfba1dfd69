/*
 * Ties a video's answer to the showing that asked for it. Each OfferVideo call makes a fresh
 * PendingGrant holding the caller's action, a press captures that object, and the success step
 * pays only while it is still the current one.
 */
#include "menu/video_offer_form.h"

#include "analytics/data_dot_controller.h"
#include "engine/core/scene.h"
#include "game/game_context.h"
#include "menu/fields.h"
#include "menu/ui_manager.h"
#include "rules/services.h"

namespace menu {

void VideoOfferForm::ReadOffer(const nlohmann::json& f, engine::LoadContext& ctx, const char* defaultName) {
  ReadPattern(f, ctx);
  if (formName.empty()) formName = defaultName;
  LinkField(f, "btn_ad", ctx, btn_ad);
  LinkField(f, "txt_des", ctx, txt_des);
}

bool VideoOfferForm::IsOpen() const { return gameObject().ActiveInHierarchy() && !IsClosing(); }

void VideoOfferForm::OfferVideo(const std::string& placement, std::string successEvent) {
  grant_ = std::make_shared<PendingGrant>();
  grant_->action = Callback;
  video.placement = placement;
  Listen(btn_ad.Get(), [this, successEvent = std::move(successEvent)] {
    engine::Ref<VideoOfferForm> self(this);
    std::shared_ptr<PendingGrant> grant = grant_;
    video.Press(game::RequireContext(services()), [self, grant, successEvent] {
      // If the offer was set up again while the video played, grant_ points to another object and
      // the old answer is dropped.
      if (self && self->grant_ == grant) self->Grant(successEvent);
    });
  });
}

void VideoOfferForm::Grant(const std::string& event) {
  if (!grant_ || grant_->done || !IsOpen()) return;
  // Marked before the action runs, so an action that leads back into Grant cannot pay twice.
  grant_->done = true;
  if (grant_->action) grant_->action();
  if (!event.empty()) rules::svc::Analytics(game::RequireContext(services())).LogEvent(event);
  // Another form opened over the offer meanwhile: closing by name would close that one.
  engine::Scene* scene = GetScene();
  if (scene && UIManager::GetInstance(*scene)->BackStackTop() == this) CloseSelf();
}

}  // namespace menu
