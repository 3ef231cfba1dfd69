#pragma once
// The controls page: every action with its two keys, its pad inputs and a reset. Pressing a key
// button waits for the next key (Esc calls it off) and binds it to that slot; a key that already
// serves another action of the same group is refused with a message. Every change is stored in
// the preferences at once. Rows are the children of "Content/Rows" named after the actions.
#include <SDL.h>

#include <array>
#include <optional>
#include <utility>

#include "engine/input/actions.h"
#include "menu/pop_up_form.h"

namespace menu {

class ControlsPanel : public engine::ComponentT<ControlsPanel, PopUpForm> {
 public:
  engine::Ref<engine::ui::Text> txt_message;
  engine::Ref<engine::ui::Button> btn_resetAll;

  ControlsPanel() { m_CurrentUIType = {UIFormPositionType::PopUp, UIFormShowType::BackChange}; }
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void HideForm() override;

  // Waits for the next key for `slot` (0 or 1) of `action`.
  void BeginRebind(engine::Action action, int slot);
  bool Waiting() const { return waiting_.has_value(); }
  // The key pressed while waiting: bound, refused with a message, or Esc to call it off.
  void TakeKey(SDL_Scancode key);
  void ResetAction(engine::Action action);
  void ResetAll();

  // What a row shows, for tests: the key names of its two slots.
  std::string KeyText(engine::Action action, int slot) const;

 protected:
  void OnShow(const QB::FormArgs& parameters) override;

 private:
  struct Row {
    std::array<engine::Ref<engine::ui::Button>, 2> keyButtons;
    std::array<engine::Ref<engine::ui::Text>, 2> keyTexts;
    engine::Ref<engine::ui::Text> padText;
    engine::Ref<engine::ui::Button> resetButton;
  };
  void FindRows();
  void Refresh();
  void Store();
  void StopWaiting();
  void Say(const std::string& message);

  std::array<Row, engine::kActionCount> rows_;
  std::optional<std::pair<engine::Action, int>> waiting_;
};

}  // namespace menu
