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

bool VideoOfferForm::PayOut(PendingGrant& grant, game::GameContext& game, const std::string& event) {
  if (grant.done) return false;
  grant.done = true;
  if (grant.action) grant.action();
  if (!event.empty()) rules::svc::Analytics(game).LogEvent(event);
  return true;
}

void VideoOfferForm::CloseIfFront(const std::shared_ptr<PendingGrant>& grant) {
  engine::Scene* scene = GetScene();
  if (!scene || grant_ != grant || IsClosing()) return;
  if (UIManager::GetInstance(*scene)->BackStackTop() == this) CloseSelf();
}

void VideoOfferForm::OfferVideo(const std::string& placement, std::string successEvent) {
  // A new showing earns its own grant; an answer for an earlier showing pays that one only.
  grant_ = std::make_shared<PendingGrant>();
  grant_->action = Callback;
  video.placement = placement;
  Listen(btn_ad.Get(), [this, successEvent = std::move(successEvent)] {
    engine::Ref<VideoOfferForm> self(this);
    std::shared_ptr<PendingGrant> grant = grant_;
    game::GameContext& game = game::RequireContext(services());
    video.Press(game, [self, grant, &game, successEvent] {
      if (PayOut(*grant, game, successEvent) && self) self->CloseIfFront(grant);
    });
  });
}

void VideoOfferForm::Grant(const std::string& event) {
  if (grant_ && PayOut(*grant_, game::RequireContext(services()), event)) CloseIfFront(grant_);
}

}  // namespace menu
