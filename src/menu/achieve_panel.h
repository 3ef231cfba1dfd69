#pragma once
// The achievements: one card per achievement with its progress; a reached one wobbles its gift and
// is claimed through the reward popup, after which gems fly to the gem counter. The high-score
// boards open from here.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menu/pop_up_form.h"
#include "tables/progression_tables.h"

namespace menu {

class AchievePanel;

class AchieveItem : public engine::ComponentT<AchieveItem> {
 public:
  engine::Ref<engine::ui::Text> txt_title, txt_des, txt_percent;
  engine::Ref<engine::ui::Image> img_bg, img_head, img_gift, img_complete;
  engine::Ref<engine::ui::Button> btn;
  engine::Ref<engine::ui::Slider> AchieveSlider;
  // The claim callback: the panel's gem step, with the code, the amount and whether by video.
  std::function<void(int, int, bool)> refresh;
  engine::Tween quence;   // the gift's wobble while the reward waits
  int achieveIndex = -1;  // id - 1 of the row shown

  AchieveItem() = default;
  AchieveItem(const AchieveItem& o);
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void OnDestroy() override;
  void Set(const tables::tmpl_achievementsEntity& row);
  // The claim button: the reward popup; once it pays the card shows claimed and `refresh` runs.
  void Claim();

 private:
  void Wobble(bool on);
};

class AchievePanel : public engine::ComponentT<AchievePanel, PopUpForm> {
 public:
  engine::Ref<AchieveItem> obj_item;  // the first card, also the template of the others
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::ui::Button> btn_gaofen;
  engine::Ref<engine::ui::Text> txt_gold, txt_diamond;
  engine::Ref<engine::GameObject> obj_fly_gem;  // hidden template of a flying gem
  engine::Ref<engine::GameObject> fly_layer;    // where the gems fly (covers the panel)

  static constexpr int kFlyingGems = 5;
  static constexpr std::size_t kCardsAtOnce = 5;

  AchievePanel() {
    m_CurrentUIType = {UIFormPositionType::Normal, UIFormShowType::Normal};
    fullScreen = true;
  }
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void HideForm() override;

  // The gem step after an achievement's reward was paid: five gems fly from the centre to the gem
  // counter, which counts up to the new amount.
  void AddGem(int rewardType, int award, bool isAd);
  // The cards of this opening (the template first), in table order.
  const std::vector<engine::Ref<AchieveItem>>& Items() const { return items_; }
  // The cards still to be made one per frame.
  bool Building() const { return static_cast<bool>(build_); }

 protected:
  void OnShow(const QB::FormArgs& parameters) override;

 private:
  void AddItem(const tables::tmpl_achievementsEntity& row);
  void BindItem(AchieveItem& item);
  void ClearItems();
  engine::Routine BuildRest(std::size_t from);
  void StopBuild();

  std::vector<engine::Ref<AchieveItem>> items_;
  engine::RoutineId build_;
};

}  // namespace menu
