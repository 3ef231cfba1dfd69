#pragma once
// The reward popup: shows what the player gets (icon and amount) and lets them collect it as it
// is, or multiplied after a rewarded video. A copy of "Panel/GetPanelAd" under the scene object
// "Canvas", destroyed when it has closed.
//
// Every way out pays: the collect button and a tap beside the card collect the base amount, the
// video button the multiplied one, and a popup that goes away uncollected (its scene unloads)
// pays the base amount on its way out. A vehicle or a map (reward types 4 and 5) is an id, never
// multiplied, and offers no video.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menu/video_button.h"
#include "rules/menu_hooks.h"

namespace engine {
class Scene;
}

namespace menu {

class GetPanel : public engine::ComponentT<GetPanel> {
 public:
  inline static constexpr const char* kPath = "Panel/GetPanelAd";

  engine::Ref<engine::ui::Image> img_icon;
  engine::Ref<engine::ui::Text> txt_num;
  engine::Ref<engine::GameObject> AdNode;  // the video option (a button)
  engine::Ref<engine::ui::Text> AdText;
  engine::Ref<engine::ui::Image> mask;
  engine::Ref<engine::ui::Button> btn_Mask, btn_get;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  rules::RewardCollect Callback;
  int Num = 0, RewardType = 0, AdFactor = 0, BaseFactor = 1;
  std::string AdPlace;

  GetPanel() = default;
  GetPanel(const GetPanel& o)
      : engine::ComponentT<GetPanel>(o),
        img_icon(o.img_icon),
        txt_num(o.txt_num),
        AdNode(o.AdNode),
        AdText(o.AdText),
        mask(o.mask),
        btn_Mask(o.btn_Mask),
        btn_get(o.btn_get),
        canvasGroup(o.canvasGroup) {}

  // A new popup in `scene`; nullptr when the template is missing (the reward is then paid at
  // once, unmultiplied, so a claim never gets lost).
  static GetPanel* Show(engine::Scene& scene, int type, int num, rules::RewardCollect callback,
                        const std::string& adPlace, int adFactor, int baseFactor);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void OnDestroy() override;

  // Collect: num x AdFactor after a video, num x BaseFactor otherwise (ids as they are). Once.
  void OnClick(bool isAd);
  // Collect with a video: the video at AdPlace, then OnClick(true). Nothing when no video is offered.
  void OnAdClick();

  bool HasVideoOption() const;
  bool Collected() const { return collected_; }
  // What collecting pays.
  static int Amount(int type, int num, int factor);

 private:
  void Fill();
  bool collected_ = false;
  VideoButton video_;
};

}  // namespace menu
