/*
 * Builds the UI runtime, text lookup, panel resources and menu services for one host and lends
 * some of them to the game context as plain pointers. The constructor does the part that needs no
 * renderer. Attach then hooks into rendering, input and the frame loop and brings the start-up
 * language into effect. The layer keeps ownership throughout, so the destructor takes its pointers
 * back out of the context.
 */
#include "app/ui_layer.h"

#include <spdlog/spdlog.h>

#include "app/host.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/game_context.h"
#include "localization/language_source.h"
#include "localization/localized_component.h"
#include "menu/register_menu.h"
#include "run/game_play.h"
#include "tables/number_text.h"
#include "tables/table_registry.h"

namespace app {

UiLayer::UiLayer(Host& host) : host_(host) {
  engine::ui::RegisterUiComponents(host.components());
  menu::RegisterMenuComponents(host.components());
  localization::RegisterLocalizationComponents(host.components());
  runtime_ = std::make_unique<engine::ui::UiRuntime>(&host.assets());
  tables::TableRegistry& tables = host.game().tables;
  // The rows are fetched through a callback that holds the table registry by reference, so the
  // registry must stay alive as long as the manager may call it.
  localization_ = std::make_unique<localization::LocalizedManager>(
      host.preferences(), [&tables] { return localization::LoadLanguageRows(tables); }, host.device().LocaleCode());
  host.game().localization = localization_.get();
  resources_ = std::make_unique<menu::ResourcesManager>(host.services(), runtime_->Sprites());
  host.game().resources = resources_.get();
  menu_services_ = std::make_unique<menu::MenuServices>(host.scenes());
  host.game().menu = &menu_session_;
}

UiLayer::~UiLayer() {
  // The overlay's callback draws through focus_, so it is taken off the renderer before the
  // members are destroyed. The id is still 0 when Attach never ran.
  if (focus_overlay_) host_.renderer().RemoveOverlay(focus_overlay_);
  // Each pointer is cleared only while it is still this layer's own, so a value that someone else
  // has put there since stays untouched.
  if (host_.game().localization == localization_.get()) host_.game().localization = nullptr;
  if (host_.game().resources == resources_.get()) host_.game().resources = nullptr;
  if (host_.game().menu == &menu_session_) host_.game().menu = nullptr;
}

void UiLayer::ApplyLanguage() {
  const localization::LanguageEnum lang = localization_->CurrentLanguage();
  // A language without an info entry leaves the UI's language tag as it was, while the number
  // format below is still switched.
  if (const auto* info = localization::InfoOf(lang)) runtime_->Ui().SetLanguage(std::string(info->tag));
  host_.game().numbers.SetLocale(localization::NumberLocaleOf(lang));
}

void UiLayer::Attach() {
  runtime_->Attach(host_.renderer(), host_.input(), host_.scenes(), host_.loop());
  // After the UI's layout of the frame, so the focus sees what a tap would.
  focus_ = std::make_unique<engine::ui::FocusNavigator>(runtime_->Ui());
  host_.loop().AddAfterUpdate([this] { focus_->Update(host_.scenes().Scenes(), host_.input()); });
  // While a run is being driven the pad and the keys belong to the car; its panels get them back.
  const auto driving_run = [this]() -> run::GamePlay* {
    engine::Scene* scene = host_.scenes().ActiveScene();
    run::GamePlay* play = scene ? run::GamePlay::Instance(*scene) : nullptr;
    return play && !play->isPause && !play->isGameOver ? play : nullptr;
  };
  // The callback works the state out from the active scene when asked, so a pause or a game over
  // returns the focus without anyone having to announce it. It holds its own copy of driving_run,
  // which is a local of Attach.
  focus_->SetEnabled([driving_run] { return driving_run() == nullptr; });
  focus_overlay_ = host_.renderer().AddOverlay([this](SDL_Renderer* sdl, int, int) { focus_->Draw(sdl); }, 110);
  localization_->AddSwitchLanguageAction([this] { ApplyLanguage(); });
  const std::string& wanted = host_.options().lang;
  if (!wanted.empty()) {
    if (auto lang = localization::LanguageFromName(wanted))
      localization_->SetCurrentLanguage(*lang);
    else
      spdlog::error("unknown language for --lang: {}", wanted);
  }
  // This direct call covers a start without --lang or with an unknown name. No switch is requested
  // then, and the current language would otherwise not reach the UI and the number format.
  ApplyLanguage();
}

}  // namespace app
