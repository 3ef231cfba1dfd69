/*
 * Keeps labels and language pickers in step with the game's current language. Each component asks
 * the game context for the shared lookup when it needs it, because there may be none. A picker's
 * click only sets the language there; the lookup then calls its listeners, through which labels
 * rewrite their text and the stepper changes its emblem. Labels are hooked while enabled, the
 * stepper from Awake to OnDestroy, and both unhook at the end because their callbacks capture a
 * plain `this`.
 */
#include "localization/localized_component.h"

#include "game/game_context.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

namespace localization {
namespace {

// The language lookup of the component's game context, or nullptr.
LocalizedManager* ManagerOf(const engine::Component& c) {
  const game::GameContext* context = game::ContextOf(c.services());
  return context ? context->localization : nullptr;
}

}  // namespace

// Missing or mistyped fields leave the present values alone. A parameter that is not a string is
// kept as its JSON text, so the number 5 becomes "5".
void LocalizedComponent::Read(const nlohmann::json& f, engine::LoadContext&) {
  if (auto it = f.find("key"); it != f.end() && it->is_string()) _key = it->get<std::string>();
  if (auto it = f.find("parameters"); it != f.end() && it->is_array()) {
    Parameters.clear();
    for (const auto& p : *it) Parameters.push_back(p.is_string() ? p.get<std::string>() : p.dump());
    HasParameters = !Parameters.empty();
  }
}

// Unhooks before it hooks, so repeated Listen(true) calls leave one registration, and a second
// Listen(false), as when OnDestroy follows OnDisable, does nothing.
void LocalizedComponent::Listen(bool on) {
  if (listening_to_) {
    // The manager may be gone (tests, shutdown): only unhook from the live one.
    if (ManagerOf(*this) == listening_to_) listening_to_->RemoveSwitchLanguageAction(listener_);
    listening_to_ = nullptr;
  }
  if (on) {
    if (LocalizedManager* m = ManagerOf(*this)) {
      listener_ = m->AddSwitchLanguageAction([this] { Refresh(); });
      listening_to_ = m;
    }
  }
}

void LocalizedComponent::OnEnable() {
  // Language changes made while the label was disabled were not heard, so the text is brought up
  // to date first.
  Refresh();
  Listen(true);
}
void LocalizedComponent::OnDisable() { Listen(false); }
void LocalizedComponent::OnDestroy() { Listen(false); }

void LocalizedComponent::SetKeyProperty(std::string key) {
  _key = std::move(key);
  Refresh();
}

void LocalizedComponent::SetKey(std::string key) {
  // The old list stays in Parameters, but Content ignores it while this flag is false.
  HasParameters = false;
  _key = std::move(key);
  Refresh();
}

void LocalizedComponent::SetKey(std::string key, std::vector<std::string> parameters) {
  HasParameters = !parameters.empty();
  Parameters = std::move(parameters);
  _key = std::move(key);
  Refresh();
}

// Keeps the key. An empty list turns formatting off, so placeholders such as "{0}" then show as
// they stand.
void LocalizedComponent::SetParam(std::vector<std::string> parameters) {
  HasParameters = !parameters.empty();
  Parameters = std::move(parameters);
  Refresh();
}

LanguageEnum LocalizedComponent::Language() const {
  LocalizedManager* m = ManagerOf(*this);
  return m ? m->CurrentLanguage() : LanguageEnum::Chinese;
}

void LocalizedComponent::SetLanguage(LanguageEnum lang) {
  if (LocalizedManager* m = ManagerOf(*this)) m->SetCurrentLanguage(lang);
}

// With the text "{0}/{1}" and the parameters "3" and "5" this gives "3/5".
std::string LocalizedComponent::Content() const {
  if (_key.empty()) return {};
  const std::string text = Text(game::ContextOf(services()), _key);
  if (HasParameters && !Parameters.empty()) return FormatText(text, Parameters);
  return text;
}

void LocalizedComponent::Refresh() {
  // The label is searched for on first use, and again whenever the reference is empty; an object
  // without a Text shows nothing.
  if (!_textContext) _textContext = gameObject().GetComponent<engine::ui::Text>();
  if (engine::ui::Text* t = _textContext.Get()) t->text = Content();
}

void UILanguage::Awake() {
  if (LocalizedManager* m = ManagerOf(*this)) {
    listener_ = m->AddSwitchLanguageAction([this] { ShowEmblem(); });
    listening_to_ = m;
  }
  for (const char* name : {"Last", "Next"}) {
    engine::GameObject* child = gameObject().FindChild(name);
    if (!child) continue;
    auto* b = child->GetComponent<engine::ui::Button>();
    if (!b) b = &child->AddComponent<engine::ui::Button>();
    // Compared as a string_view, because == between two plain C strings would compare their
    // addresses.
    if (std::string_view(name) == "Last")
      b->onClick.AddListener([this] { Last(); });
    else
      b->onClick.AddListener([this] { Next(); });
  }
  ShowEmblem();
}

void UILanguage::OnDestroy() {
  if (listening_to_ && ManagerOf(*this) == listening_to_) listening_to_->RemoveSwitchLanguageAction(listener_);
  listening_to_ = nullptr;
}

void UILanguage::ShowEmblem() {
  LocalizedManager* m = ManagerOf(*this);
  engine::GameObject* emblem = gameObject().FindChild("Emblem");
  if (!m || !emblem) return;
  if (auto* img = emblem->GetComponent<engine::ui::Image>()) {
    img->sprite = nullptr;
    // The emblem of language n is the picture "Emblem/n", kept with the rest of the art.
    img->spriteRef = "art/emblem/" + std::to_string(static_cast<int>(m->CurrentLanguage()));
  }
}

void UILanguage::Last() {
  // The emblem is not touched here: the change comes back through the listener added in Awake.
  if (LocalizedManager* m = ManagerOf(*this)) m->SetCurrentLanguage(PreviousLanguage(m->CurrentLanguage()));
}

void UILanguage::Next() {
  if (LocalizedManager* m = ManagerOf(*this)) m->SetCurrentLanguage(NextLanguage(m->CurrentLanguage()));
}

void UILanguageTerm::Read(const nlohmann::json& f, engine::LoadContext&) {
  // Takes a valid language number or a language name; anything else keeps the Language already
  // set.
  if (auto it = f.find("Language"); it != f.end()) {
    if (it->is_number_integer() && IsValidLanguage(it->get<int>()))
      Language = static_cast<LanguageEnum>(it->get<int>());
    else if (it->is_string())
      Language = LanguageFromName(it->get<std::string>()).value_or(Language);
  }
}

void UILanguageTerm::Awake() {
  auto* b = gameObject().GetComponent<engine::ui::Button>();
  if (!b) b = &gameObject().AddComponent<engine::ui::Button>();
  // Language is read at the click, so a later change to the field still counts.
  b->onClick.AddListener([this] {
    if (LocalizedManager* m = ManagerOf(*this)) m->SetCurrentLanguage(Language);
  });
}

void RegisterLocalizationComponents(engine::ComponentRegistry& r) {
  r.Register<LocalizedComponent>("LocalizedComponent");
  r.Register<UILanguage>("UILanguage");
  r.Register<UILanguageTerm>("UILanguageTerm");
}

}  // namespace localization
