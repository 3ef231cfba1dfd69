#pragma once
// The run's bonus banners on the screen: air time, flips (both pay when they hide, see
// GamePlay) and the centre record banner. Texts are looked up in the language table; the
// animations run on game time.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "run/game_play.h"

namespace engine::ui {
class Text;
}

namespace run {

class RewardBanners : public engine::ComponentT<RewardBanners>, public RunBanners {
 public:
  engine::Ref<engine::ui::Text> fliprewardText, airtimerewardText, recordText;
  // What each banner says now (also without labels, for headless runs).
  std::string airText, flipText, recordMessage;

  void ShowReward(std::string_view label, int reward) override;
  void HideRewardText() override;
  void ShowFlipReward(std::string_view label, int reward, int time) override;
  void HideFlipRewardText() override;
  void ShowRecordText(std::string_view message) override;

  bool AirShowing() const { return airOpen_; }
  bool FlipShowing() const { return flipOpen_; }

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Open(engine::ui::Text& label, float fromDegrees, float toDegrees, double seconds);
  void Close(engine::ui::Text& label);
  engine::Routine Record(std::string message);
  bool airOpen_ = false;
  bool flipOpen_ = false;
  engine::RoutineId record_;
};

}  // namespace run
