#pragma once
// The boost offer: one boost for watching a rewarded video. It stops the game's time from the
// end of its opening until it closes.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "run/run_panel.h"

namespace engine::ui {

class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace run {

class BuyN2Panel : public engine::ComponentT<BuyN2Panel>, public RunPanel {
 public:
  static constexpr const char* kPlacement = "sp7";

  engine::Ref<engine::ui::Button> BuyBtn, CloseBtn;
  engine::Ref<engine::ui::CanvasGroup> Canvasgroup;
  engine::Ref<engine::ui::Image> Mask;

  void InitComponent();
  void OpenPanel();
  void ClosePanel();
  void BuyBtnOnClick();
  bool IsOpen() const { return open_; }

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;

 protected:
  std::vector<Field> Fields() const override;

 private:
  void SetTouchable(bool on);
  bool open_ = false;
  bool videoPending_ = false;  // a video was asked for and has not answered
};

}  // namespace run
