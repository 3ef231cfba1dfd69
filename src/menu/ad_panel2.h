#pragma once
// The video offer: watch a rewarded video to get what the text says (coins, gems). Parameters:
// text, placement. The action is the grant.
#include "menu/video_offer_form.h"

namespace menu {

class AdPanel2 : public engine::ComponentT<AdPanel2, VideoOfferForm> {
 public:
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override { ReadOffer(fields, ctx, "AdPanel2"); }

 protected:
  void OnShow(const QB::FormArgs& parameters) override;
};

}  // namespace menu
