#pragma once
// The settings: switches for music (tog_yinyue), sound effects (tog_yinxiao), vibration
// (tog_zhendong) and the best run's ghost (tog_ghost), volume sliders for music and effects, the
// controls page, and the privacy page on the channel that asks for it. A change applies at once;
// the settings file is written when the panel closes (and when it goes away with its scene).
// The volumes and the ghost switch are stored preferences, not settings: the settings file
// keeps its fields.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menu/pop_up_form.h"
#include "profile/setting_data.h"

namespace menu {

class SettingPanel : public engine::ComponentT<SettingPanel, PopUpForm> {
 public:
  // The distribution channel whose builds show the privacy button.
  inline static constexpr std::string_view kPrivacyChannel = "TCL";

  engine::Ref<engine::ui::Button> btn_Privacy, btn_controls;
  engine::Ref<engine::ui::Toggle> tog_yinyue, tog_yinxiao, tog_zhendong, tog_ghost;
  engine::Ref<engine::ui::Slider> sld_music, sld_sound;

  SettingPanel() { m_CurrentUIType = {UIFormPositionType::PopUp, UIFormShowType::BackChange}; }
  SettingPanel(const SettingPanel& o)
      : engine::ComponentT<SettingPanel, PopUpForm>(o),
        btn_Privacy(o.btn_Privacy),
        btn_controls(o.btn_controls),
        tog_yinyue(o.tog_yinyue),
        tog_yinxiao(o.tog_yinxiao),
        tog_zhendong(o.tog_zhendong),
        tog_ghost(o.tog_ghost),
        sld_music(o.sld_music),
        sld_sound(o.sld_sound),
        controls_x_(o.controls_x_) {}
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void HideForm() override;
  void OnDestroy() override;

 protected:
  void OnShow(const QB::FormArgs& parameters) override;

 private:
  std::string Channel() const;
  void ListenToggle(engine::ui::Toggle* toggle, bool on, std::function<void(bool)> store);
  void ListenSetting(engine::ui::Toggle* toggle, bool on, bool profile::SettingData::*setting);
  // With the privacy button hidden, the controls button takes the middle of the row alone.
  void PlaceControlsButton(bool privacy_shown);
  void ListenSlider(engine::ui::Slider* slider, float value, void (*store)(const engine::Component&, float));
  void DropControlListeners();
  void Save();

  std::vector<std::pair<engine::Ref<engine::ui::Toggle>, std::size_t>> toggle_listeners_;
  std::vector<std::pair<engine::Ref<engine::ui::Slider>, std::size_t>> slider_listeners_;
  std::optional<float> controls_x_;
};

}  // namespace menu
