#pragma once
// The pause panel: resume, restart (behind a confirmation, hidden in a challenge run) and stop.
// The run controller hands it what each choice does (OnInit); the panel animates itself.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "run/run_panel.h"

namespace engine::ui {

class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace run {

class PausePanel : public engine::ComponentT<PausePanel>, public RunPanel {
 public:
  engine::Ref<engine::ui::Button> btn_Resume, btn_Restart, btn_Stop, btn_close, btn_mask;
  engine::Ref<engine::ui::Image> mask;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  std::function<void()> openCallback, resumeCallback, restartCallback, stopCallback;

  void OnInit(std::function<void()> open, std::function<void()> resume, std::function<void()> restart,
              std::function<void()> stop);
  void OnOpen();
  void OnResume();
  void OnRestart();
  void OnStop();
  bool IsOpen() const { return open_; }

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;

 protected:
  std::vector<Field> Fields() const override;

 private:
  bool wired_ = false;
  bool open_ = false;
};

}  // namespace run
