#pragma once
// The results panel: the run's stunts, distance, coins and gems counted up on real time, the
// vehicle icon along the distance bar, retry and next; in a challenge run the challenge reward
// instead of retry; in the tutorial run a ring on next and the tutorial coin bonus.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "rules/racing_data.h"
#include "run/run_panel.h"

namespace engine::ui {

class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace run {

class GameOverPanel : public engine::ComponentT<GameOverPanel>, public RunPanel {
 public:
  // Coins the tutorial run pays on its results.
  static constexpr int kTutorialBonus = 4000;
  // The vehicle icon's x along the distance bar, at 0 and at the whole distance.
  static constexpr float kCarStartX = 130, kCarEndX = 580, kCarY = 29.2f;
  // The toast when the clipboard refused the ghost code (a good copy has its own).
  static constexpr const char* kGhostNotCopied = "The ghost code could not be copied.";

  engine::Ref<engine::ui::Text> txt_name, txt_airtime, txt_flip, txt_backflip, txt_neckflip, txt_distance, txt_gems,
      txt_golds;
  engine::Ref<engine::GameObject> obj_challenge;
  engine::Ref<engine::ui::Image> img_challenge;
  engine::Ref<engine::ui::Text> txt_challenge;
  engine::Ref<engine::GameObject> obj_car;
  engine::Ref<engine::ui::Button> btn_next, btn_retry;
  engine::Ref<engine::ui::Button> btn_replay, btn_ghost;  // watch the run again, copy its ghost code
  engine::Ref<engine::ui::Image> img_tutor;
  bool hasset = false;

  // Hands the record to the end-of-run progression update (once per run, with the tutorial
  // bonus already credited so the one save keeps it), then shows the results the first time.
  void Set(const rules::RacingData& racingData, bool isFirst);
  // The results of a replay: shown the same way, handed to nobody.
  void ShowReplay(const rules::RacingData& racingData, int challengeTarget = -1);
  // The icon's x for `shown` metres of `total` (the start of the bar when the total is 0).
  static float CarX(float shown, float total);
  // What the counting ends on, also before the animation gets there.
  const rules::RacingData& Shown() const { return shown_; }
  // Jumps the counting to its end (the texts show the final numbers).
  void FinishCounting();

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void OnDestroy() override;

 protected:
  std::vector<Field> Fields() const override;

 private:
  void Wire();
  void Count();
  bool progressionDone_ = false;
  bool acted_ = false;  // retry or next was pressed: the buttons act once
  int challengeReward_ = 0;
  std::optional<int> replayTarget_;  // a replay's challenge target (-1: none); unset for a run
  rules::RacingData shown_;
  engine::Tween sequence_;
};

}  // namespace run
