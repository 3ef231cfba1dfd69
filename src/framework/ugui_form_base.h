#pragma once
// The framework's base of a UI form: a canvas of its own stretched over its parent, room left
// for a screen notch in portrait on notched devices (the background still reaching the top
// edge), and its texts set again when the language changes. It listens to the framework
// notifications (id 90000) while it is open: "Language" refreshes the texts, "Orientation"
// (user data: an Orientation) calls OnOrientationChanged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "framework/qb_enums.h"

namespace engine::ui {
class RectTransform;
}

namespace QB {

class GameEntryBase;
class LocalizableText;

class UGuiFormBase : public engine::ComponentT<UGuiFormBase> {
 public:
  bool IsBangsHeight = true;
  float mBangsHeight = 44;
  bool IsLeave = false;
  bool IsIphoneXDevice = false;
  int32_t OriginalDepth = 0;

  explicit UGuiFormBase(GameEntryBase* registry = nullptr) : registry_(registry) {}
  UGuiFormBase(const UGuiFormBase& o);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  // Canvas and canvas group taken or added, stretched over the parent, notch room applied.
  void InitForm();
  // Portrait on a notched device: the rectangle's top edge comes down by mBangsHeight.
  void OpeniPhoneX(engine::ui::RectTransform& rect);
  // ... and the background's top edge goes back up by as much.
  void SetiPhoneXBg(engine::ui::RectTransform& rect);

  void OnOpen();
  void OnClose();
  virtual void OnOrientationChanged(Orientation) {}

  // Sets every text again when the language is not the one last applied.
  void Localization();
  void ReLocalization(LocalizableText& text);

  // The control at `path` below the form gets the callback; with `add`, a missing one is made
  // (a button without a visual transition). False when there is none.
  bool AddButtonListener(std::string_view path, std::function<void()> callback, bool add = false);
  bool AddSliderListener(std::string_view path, std::function<void(float)> callback, bool add = false);
  bool AddToggleListener(std::string_view path, std::function<void(bool)> callback, bool add = false);

 private:
  bool IsPortrait() const;
  GameEntryBase* registry_;
  std::vector<LocalizableText*> texts_;
  bool texts_collected_ = false;
  std::string last_language_;
};

}  // namespace QB
