#pragma once
// The settings: switches for music (tog_yinyue), sound effects (tog_yinxiao) and vibration
// (tog_zhendong), volume sliders for music and effects, and the privacy page on the channel
// that asks for it. A change applies at once; the settings file is written when the panel
// closes (and when it goes away with its scene). The volumes are stored preferences, not
// settings: the settings file keeps its fields.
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

  engine::Ref<engine::ui::Button> btn_Privacy;
  engine::Ref<engine::ui::Toggle> tog_yinyue, tog_yinxiao, tog_zhendong;
  engine::Ref<engine::ui::Slider> sld_music, sld_sound;

  SettingPanel() { m_CurrentUIType = {UIFormPositionType::PopUp, UIFormShowType::BackChange}; }
  SettingPanel(const SettingPanel& o)
      : engine::ComponentT<SettingPanel, PopUpForm>(o),
        btn_Privacy(o.btn_Privacy),
        tog_yinyue(o.tog_yinyue),
        tog_yinxiao(o.tog_yinxiao),
        tog_zhendong(o.tog_zhendong),
        sld_music(o.sld_music),
        sld_sound(o.sld_sound) {}
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void HideForm() override;
  void OnDestroy() override;

 protected:
  void OnShow(const QB::FormArgs& parameters) override;

 private:
  std::string Channel() const;
  void ListenToggle(engine::ui::Toggle* toggle, bool on, bool profile::SettingData::*setting);
  void ListenSlider(engine::ui::Slider* slider, float value, void (*store)(const engine::Component&, float));
  void DropControlListeners();
  void Save();

  std::vector<std::pair<engine::Ref<engine::ui::Toggle>, std::size_t>> toggle_listeners_;
  std::vector<std::pair<engine::Ref<engine::ui::Slider>, std::size_t>> slider_listeners_;
};

}  // namespace menu
