/*
 * Lets the player rebind keys row by row and keeps the stored bindings in step. A key button
 * records its action and slot in waiting_ and puts a key handler on the input; the next press goes
 * through TakeKey, which ends the wait before it judges the key. Rows are looked up once in Awake
 * and sit in rows_ at the action's number, and after a change Refresh redraws them all from the
 * live bindings. Store runs only after a change that was accepted.
 */
#include "menu/controls_panel.h"

#include <spdlog/spdlog.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "game/game_context.h"
#include "localization/input_names.h"
#include "localization/localized_manager.h"
#include "menu/fields.h"

namespace menu {
namespace {

// The text key of each action's name, as the rows show it.
const char* NameKey(engine::Action a) {
  switch (a) {
    case engine::Action::Gas:
      return "Gas";
    case engine::Action::Brake:
      return "Brake";
    case engine::Action::Boost:
      return "Nitro boost";
    case engine::Action::Pause:
      return "Pause";
    case engine::Action::Up:
      return "Up";
    case engine::Action::Down:
      return "Down";
    case engine::Action::Left:
      return "Left";
    case engine::Action::Right:
      return "Right";
    case engine::Action::Confirm:
      return "Confirm";
    case engine::Action::Back:
      break;
  }
  // Back leaves the switch by its break, so a value outside the listed actions also gets a key.
  return "Back";
}

}  // namespace

void ControlsPanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadPattern(f, ctx);
  if (formName.empty()) formName = "ControlsPanel";
  LinkField(f, "txt_message", ctx, txt_message);
  LinkField(f, "btn_resetAll", ctx, btn_resetAll);
}

// A row that is not found is logged and its Row stays empty. The other methods test each reference
// before use, so the remaining rows still work.
void ControlsPanel::FindRows() {
  const engine::GameObject* rows = gameObject().FindChild("Content/Rows");
  if (!rows) {
    spdlog::error("ControlsPanel: the template has no Content/Rows");
    return;
  }
  for (int i = 0; i < engine::kActionCount; ++i) {
    const auto action = static_cast<engine::Action>(i);
    const engine::GameObject* row = rows->FindChild(engine::ActionName(action));
    if (!row) {
      spdlog::error("ControlsPanel: no row for the action \"{}\"", engine::ActionName(action));
      continue;
    }
    Row& r = rows_[static_cast<std::size_t>(i)];
    for (int slot = 0; slot < 2; ++slot) {
      const std::string name = "btn_key" + std::to_string(slot);
      if (engine::GameObject* b = row->FindChild(name)) {
        r.keyButtons[static_cast<std::size_t>(slot)] = b->GetComponent<engine::ui::Button>();
        if (engine::GameObject* t = b->FindChild("txt"))
          r.keyTexts[static_cast<std::size_t>(slot)] = t->GetComponent<engine::ui::Text>();
      }
    }
    if (engine::GameObject* t = row->FindChild("txt_pad")) r.padText = t->GetComponent<engine::ui::Text>();
    if (engine::GameObject* b = row->FindChild("btn_reset")) r.resetButton = b->GetComponent<engine::ui::Button>();
  }
}

void ControlsPanel::Awake() {
  FindRows();
  // The row buttons belong to the panel for its whole life (not only one show).
  engine::Ref<ControlsPanel> self(this);
  // The handlers copy action and slot, because the loop variables are gone by the time a button is
  // clicked.
  for (int i = 0; i < engine::kActionCount; ++i) {
    const auto action = static_cast<engine::Action>(i);
    Row& r = rows_[static_cast<std::size_t>(i)];
    for (int slot = 0; slot < 2; ++slot)
      if (engine::ui::Button* b = r.keyButtons[static_cast<std::size_t>(slot)].Get())
        b->onClick.AddListener([self, action, slot] {
          if (self) self->BeginRebind(action, slot);
        });
    if (engine::ui::Button* b = r.resetButton.Get())
      b->onClick.AddListener([self, action] {
        if (self) self->ResetAction(action);
      });
  }
  if (btn_resetAll)
    btn_resetAll->onClick.AddListener([self] {
      if (self) self->ResetAll();
    });
}

void ControlsPanel::OnShow(const QB::FormArgs&) {
  Say({});
  Refresh();
}

void ControlsPanel::HideForm() {
  // The key handler must go before the page does: left in place, it would still take the next key
  // while the page is hidden.
  StopWaiting();
  PopUpForm::HideForm();
}

void ControlsPanel::Say(const std::string& message) {
  if (txt_message) txt_message->text = message;
}

std::string ControlsPanel::KeyText(engine::Action action, int slot) const {
  const engine::Input* input = services().input;
  if (!input || slot < 0 || slot > 1) return {};
  const SDL_Scancode key = input->Bindings().KeysOf(action)[static_cast<std::size_t>(slot)];
  // An empty slot shows "-", while a missing input or a slot other than 0 and 1 gives an empty
  // string above.
  return key == SDL_SCANCODE_UNKNOWN ? "-"
                                     : localization::InputName(game::ContextOf(services()), SDL_GetScancodeName(key));
}

void ControlsPanel::Refresh() {
  const game::GameContext* game = game::ContextOf(services());
  for (int i = 0; i < engine::kActionCount; ++i) {
    const auto action = static_cast<engine::Action>(i);
    Row& r = rows_[static_cast<std::size_t>(i)];
    // The slot being rebound shows the prompt in place of its key, so a redraw during the wait
    // does not lose it.
    for (int slot = 0; slot < 2; ++slot)
      if (engine::ui::Text* t = r.keyTexts[static_cast<std::size_t>(slot)].Get())
        t->text = waiting_ && waiting_->first == action && waiting_->second == slot
                      ? localization::Text(game, "Press a key")
                      : KeyText(action, slot);
    if (engine::ui::Text* t = r.padText.Get()) {
      std::string pads;
      for (engine::PadInput p : engine::PadInputsOf(action))
        pads += (pads.empty() ? "" : ", ") + localization::InputName(game, engine::PadInputName(p));
      t->text = pads;
    }
  }
}

// Writes the whole set of bindings under one key, so it has to run after the change. Without
// preferences the change stays in the input's bindings only.
void ControlsPanel::Store() {
  if (engine::Preferences* prefs = services().preferences; prefs && services().input)
    prefs->SetString(engine::KeyBindings::kPreferenceKey, services().input->Bindings().ToJson());
}

void ControlsPanel::StopWaiting() {
  // With no wait running nothing is touched, so a key handler set by someone else is not removed.
  if (!waiting_) return;
  waiting_.reset();
  if (engine::Input* input = services().input) input->SetUiKeyHandler({});
}

void ControlsPanel::BeginRebind(engine::Action action, int slot) {
  engine::Input* input = services().input;
  if (!input) return;
  // A second key button pressed during a wait overwrites the pair, so only the last slot chosen
  // gets the key.
  waiting_ = {action, slot};
  Say({});
  engine::Ref<ControlsPanel> self(this);
  // The next key goes to this page only, not to the game.
  input->SetUiKeyHandler([self](SDL_Scancode key, bool down) {
    if (!self) return false;
    if (down) self->TakeKey(key);
    return true;
  });
  Refresh();
}

void ControlsPanel::TakeKey(SDL_Scancode key) {
  if (!waiting_) return;
  // Copied out first, because StopWaiting empties waiting_.
  const auto [action, slot] = *waiting_;
  StopWaiting();
  engine::Input* input = services().input;
  // Esc is never bound here: it falls through to Refresh, which puts the old key name back.
  if (key != SDL_SCANCODE_ESCAPE && input) {
    engine::KeyBindings& bindings = input->Bindings();
    const game::GameContext* game = game::ContextOf(services());
    const auto holder = bindings.HolderOf(action, key);
    // Slot must be 0 or 1, since 1 - slot picks the other one. A key this action already has there
    // is refused too, and as no other action holds it, value_or puts this action's own name in the
    // message.
    const bool in_other_slot = bindings.KeysOf(action)[static_cast<std::size_t>(1 - slot)] == key;
    if (holder || in_other_slot) {
      const std::string by = localization::Text(game, NameKey(holder.value_or(action)));
      Say(localization::FormatText(localization::Text(game, "KeyTaken"),
                                   {localization::InputName(game, SDL_GetScancodeName(key)), by}));
    } else if (std::string refused = bindings.Bind(action, slot, key); !refused.empty()) {
      // The reason given by Bind goes to the log and the player gets a translated text; nothing is
      // stored.
      spdlog::info("controls: {}", refused);
      Say(localization::Text(game, "KeyNotBindable"));
    } else {
      Store();
    }
  }
  Refresh();
}

void ControlsPanel::ResetAction(engine::Action action) {
  StopWaiting();
  if (engine::Input* input = services().input) {
    // A reset may bring back a default key another action has taken since: that one lets go.
    engine::KeyBindings& bindings = input->Bindings();
    // Keys are freed before the reset, so no two actions share one when the defaults return. Only
    // the slot that matches is cleared: if the holder has the key in slot 1, its slot 0 stays as
    // it was.
    for (SDL_Scancode key : engine::KeyBindings::DefaultKeys(action))
      if (const auto holder = bindings.HolderOf(action, key))
        for (int slot = 0; slot < engine::KeyBindings::kSlots; ++slot)
          if (bindings.KeysOf(*holder)[static_cast<std::size_t>(slot)] == key) bindings.Clear(*holder, slot);
    bindings.Reset(action);
    Store();
  }
  Say({});
  Refresh();
}

void ControlsPanel::ResetAll() {
  StopWaiting();
  if (engine::Input* input = services().input) {
    // All actions go back together, so no holder has to be cleared first as in ResetAction.
    input->Bindings().ResetAll();
    Store();
  }
  Say({});
  Refresh();
}

}  // namespace menu
