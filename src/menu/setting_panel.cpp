/*
 * Connects the settings controls to three stores: the settings data, the preferences and the audio
 * volumes. Each show loads the current values into the controls and then adds listeners that write
 * changes back at once. Buttons go through the base form's Listen, while toggles and sliders have
 * their own lists, which this class must clear itself. Hiding or destroying the panel saves the
 * settings data.
 */
#include "menu/setting_panel.h"

#include "bridge/platform_component.h"
#include "engine/core/game_object.h"
#include "engine/storage/preferences.h"
#include "game/game_context.h"
#include "menu/audio_manager.h"
#include "menu/fields.h"
#include "menu/privacy_panel.h"
#include "replay/best_runs.h"
#include "rules/services.h"

namespace menu {

void SettingPanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadPattern(f, ctx);
  // CloseSelf hands formName to the manager, so a form whose data gives no name needs this one.
  if (formName.empty()) formName = "SettingPanel";
  LinkField(f, "btn_Privacy", ctx, btn_Privacy);
  LinkField(f, "btn_controls", ctx, btn_controls);
  LinkField(f, "tog_yinyue", ctx, tog_yinyue);
  LinkField(f, "tog_yinxiao", ctx, tog_yinxiao);
  LinkField(f, "tog_zhendong", ctx, tog_zhendong);
  LinkField(f, "tog_ghost", ctx, tog_ghost);
  LinkField(f, "sld_music", ctx, sld_music);
  LinkField(f, "sld_sound", ctx, sld_sound);
}

// Returns an empty string when there is no game context or its platform is not a
// PlatformComponent; OnShow then hides the privacy button.
std::string SettingPanel::Channel() const {
  const game::GameContext* game = game::ContextOf(services());
  auto* bridge = game ? dynamic_cast<QB::PlatformComponent*>(game->framework.Platform) : nullptr;
  return bridge ? bridge->GetChannel() : std::string();
}

void SettingPanel::OnShow(const QB::FormArgs&) {
  game::GameContext& game = game::RequireContext(services());
  if (game.switchBanner) game.switchBanner();
  const bool privacy = Channel() == kPrivacyChannel;
  if (btn_Privacy) {
    btn_Privacy->gameObject().SetActive(privacy);
    Listen(btn_Privacy.Get(), [this] {
      if (engine::Scene* scene = GetScene()) PrivacyPanel::Show(*scene);
    });
  }
  if (btn_controls) {
    PlaceControlsButton(privacy);
    // A back-stack form over this one: closing it shows the settings again.
    Listen(btn_controls.Get(),
           [this] { rules::svc::ShowForm(game::RequireContext(services()), "ControlsPanel", nullptr, {}); });
  }
  // The form can be shown twice without a hide between, and the base class clears only button
  // listeners. Without this call the controls would be wired twice.
  DropControlListeners();
  // With no settings data the switches show defaults: music and effects on, vibration off.
  const profile::SettingData* s = game.gameData.settingData ? &*game.gameData.settingData : nullptr;
  // BGMOn belongs to the music switch and MusicOn to the sound effects switch.
  ListenSetting(tog_yinyue.Get(), !s || s->BGMOn, &profile::SettingData::BGMOn);
  ListenSetting(tog_yinxiao.Get(), !s || s->MusicOn, &profile::SettingData::MusicOn);
  ListenSetting(tog_zhendong.Get(), s && s->ZhenDongOn, &profile::SettingData::ZhenDongOn);
  // The ghost switch writes straight to the preferences, so it does not pass through ListenSetting
  // or Save.
  if (engine::Preferences* prefs = services().preferences)
    ListenToggle(tog_ghost.Get(), replay::GhostsEnabled(*prefs),
                 [prefs](bool on) { prefs->SetInt(replay::kGhostsPreference, on ? 1 : 0); });
  ListenSlider(sld_music.Get(), AudioManager::MusicVolume(*this), &AudioManager::SetMusicVolume);
  ListenSlider(sld_sound.Get(), AudioManager::SoundVolume(*this), &AudioManager::SetSoundVolume);
}

// The caller must have checked btn_controls, which is used here without a test.
void SettingPanel::PlaceControlsButton(bool privacy_shown) {
  auto* rect = btn_controls->gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  // Recorded once, before the first move. If the template's x is 150, hiding privacy puts the
  // button at 0 and showing it again restores 150; reading x on every call would pick up the 0.
  if (!controls_x_) controls_x_ = rect->anchoredPosition.x;  // the template's place, beside privacy
  rect->anchoredPosition.x = privacy_shown ? *controls_x_ : 0.0f;
}

void SettingPanel::ListenToggle(engine::ui::Toggle* toggle, bool on, std::function<void(bool)> store) {
  if (!toggle) return;
  toggle->SetIsOn(on);  // before the listener: showing the panel changes nothing
  const std::size_t id = toggle->onValueChanged.AddListener(std::move(store));
  toggle_listeners_.emplace_back(toggle, id);
}

// The member pointer selects which switch of the settings data the listener writes, so one
// function serves all three toggles.
void SettingPanel::ListenSetting(engine::ui::Toggle* toggle, bool on, bool profile::SettingData::*setting) {
  ListenToggle(toggle, on, [this, setting](bool value) {
    // The context is fetched again at each change instead of keeping OnShow's pointer to the
    // settings. If there are no settings by then, the change is dropped.
    game::GameContext& game = game::RequireContext(services());
    if (!game.gameData.settingData) return;
    (*game.gameData.settingData).*setting = value;
    // Called after the write, so the audio code can read the new value.
    AudioManager::SettingChange(*this);
  });
}

void SettingPanel::ListenSlider(engine::ui::Slider* slider, float value,
                                void (*store)(const engine::Component&, float)) {
  if (!slider) return;
  // Set before the listener is added, so showing the panel does not store the volume back.
  slider->SetValue(value, false);
  const std::size_t id = slider->onValueChanged.AddListener([this, store](float v) { store(*this, v); });
  slider_listeners_.emplace_back(slider, id);
}

// Removal goes by id, so listeners that others added to the same controls stay. Each Ref is tested
// because a control may already be gone.
void SettingPanel::DropControlListeners() {
  for (auto& [toggle, id] : toggle_listeners_)
    if (toggle) toggle->onValueChanged.RemoveListener(id);
  for (auto& [slider, id] : slider_listeners_)
    if (slider) slider->onValueChanged.RemoveListener(id);
  toggle_listeners_.clear();
  slider_listeners_.clear();
}

void SettingPanel::Save() {
  game::GameContext* game = game::ContextOf(services());
  // With no settings data there is nothing to write, so the call does nothing.
  if (game && game->gameData.settingData) game->gameData.SaveSettingData();
}

void SettingPanel::HideForm() {
  // Listeners go first, so the controls can no longer change the settings while the panel animates
  // out.
  DropControlListeners();
  game::GameContext* game = game::ContextOf(services());
  // Makes the same call as OnShow, so opening and closing the panel each trigger it once.
  if (game && game->switchBanner) game->switchBanner();
  Save();
  PopUpForm::HideForm();
}

// Covers a panel that goes away without HideForm. After a normal close it saves once more.
void SettingPanel::OnDestroy() { Save(); }

}  // namespace menu
