#pragma once
// Labels and pickers that follow the current language.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "localization/language.h"
#include "localization/localized_manager.h"

namespace engine {
class ComponentRegistry;
}

namespace localization {

// Shows a text key (optionally a format filled with parameters) in the label on its object,
// and shows it again whenever the language changes while it is enabled.
class LocalizedComponent : public engine::ComponentT<LocalizedComponent> {
 public:
  std::string _key;
  bool HasParameters = false;
  std::vector<std::string> Parameters;

  LocalizedComponent() = default;
  LocalizedComponent(const LocalizedComponent& o)
      : engine::ComponentT<LocalizedComponent>(o),
        _key(o._key),
        HasParameters(o.HasParameters),
        Parameters(o.Parameters) {}
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  const std::string& Key() const { return _key; }
  void SetKeyProperty(std::string key);  // the key write: set and refresh
  void SetKey(std::string key);
  void SetKey(std::string key, std::vector<std::string> parameters);
  void SetParam(std::vector<std::string> parameters);
  LanguageEnum Language() const;
  void SetLanguage(LanguageEnum lang);  // changes it for the whole game
  void Refresh();
  // The text it shows now.
  std::string Content() const;

 private:
  void Listen(bool on);
  engine::Ref<engine::ui::Text> _textContext;
  LocalizedManager::ListenerId listener_ = 0;
  LocalizedManager* listening_to_ = nullptr;
};

// A language stepper: the child buttons "Last" and "Next" step through the languages in
// enum order (wrapping around), the child image "Emblem" shows the emblem picture "art/emblem/<language number>".
class UILanguage : public engine::ComponentT<UILanguage> {
 public:
  UILanguage() = default;
  UILanguage(const UILanguage& o) : engine::ComponentT<UILanguage>(o) {}
  void Awake() override;
  void OnDestroy() override;
  void ShowEmblem();
  void Last();
  void Next();

 private:
  LocalizedManager::ListenerId listener_ = 0;
  LocalizedManager* listening_to_ = nullptr;
};

// A button bound to one language: a click makes it the current one.
class UILanguageTerm : public engine::ComponentT<UILanguageTerm> {
 public:
  LanguageEnum Language = LanguageEnum::English;
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
};

void RegisterLocalizationComponents(engine::ComponentRegistry& registry);

}  // namespace localization
