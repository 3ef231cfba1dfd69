#pragma once
// The gift offer: a title (the amount), a text (gifts left) and the video that takes the gift.
// Parameters: title, text, placement. The action is the grant.
#include "menu/video_offer_form.h"

namespace menu {

class AdPanel4 : public engine::ComponentT<AdPanel4, VideoOfferForm> {
 public:
  engine::Ref<engine::ui::Text> txt_title;
  engine::Ref<engine::ui::Image> img_icon;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;

 protected:
  void OnShow(const QB::FormArgs& parameters) override;
};

}  // namespace menu
