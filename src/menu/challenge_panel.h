#pragma once
// The daily challenge: today's map, distance and reward, the free runs left or the gem price, a
// countdown to midnight (when a new challenge is drawn) and the start button.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menu/pop_up_form.h"

namespace menu {

class ChallengePanel : public engine::ComponentT<ChallengePanel, PopUpForm> {
 public:
  engine::Ref<engine::ui::Image> img_map, img_icon, TicketIcon, img_gou;
  engine::Ref<engine::ui::Text> txt_title, txt_dis, txt_award, TicketText, txt_time;
  engine::Ref<engine::ui::Button> btn_start;

  ChallengePanel() { m_CurrentUIType = {UIFormPositionType::PopUp, UIFormShowType::BackChange}; }
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void HideForm() override;

  void Refresh();
  // The start button: the lobby decides whether the run is free or costs gems.
  void Play();

 protected:
  void OnShow(const QB::FormArgs& parameters) override;

 private:
  engine::Routine Countdown();
  engine::RoutineId countdown_;
};

}  // namespace menu
