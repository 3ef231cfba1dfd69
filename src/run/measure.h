#pragma once
// The distance ruler: the furthest point reached in metres ((x - 15) * 0.5), the next record
// flag, and the crown while beyond the map's record. Entering a new 200-metre band beyond the
// record pays band * 5000 coins once and shows the banner (not in a challenge run).
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "tables/number_text.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace run {

class Measure : public engine::ComponentT<Measure> {
 public:
  static constexpr int kBand = 200;
  static constexpr int kBandPay = 5000;
  static constexpr const char* kBandBanner = "等级:{0}范围:+{1}";

  engine::Ref<engine::GameObject> car;  // the object tagged "Player"
  float distance = 0;                   // metres, never counts back
  std::string recordText;               // current distance ("1,234m")
  std::string flagText;                 // next milestone
  std::string crownText;                // current distance while above the record
  int maxdistance = 0;                  // the map's best distance at run start
  int maxlevel = 0;                     // the highest band reached so far
  float scrollX = 0;                    // how far the ruler picture has scrolled ("_ScrollX")
  bool challenge = false;               // a challenge run: no milestones, no crown
  // Labels that show the texts above, when the scene has them.
  engine::Ref<engine::ui::Text> recordLabel, flagLabel, crownLabel;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Start() override;
  // The map's best distance the record flags count from (a replay's is the recorded one).
  void SetBest(int metres);
  void Update() override;

  // Metres of world x on the ruler.
  static float Metres(float x) { return (x - 15.0f) * 0.5f; }
  // "N0" followed by "m".
  static std::string MetreText(const tables::NumberText& numbers, long long metres);

 private:
  // The number locale of the game's context.
  const tables::NumberText& Numbers() const;
  engine::Routine FindCar();
  void Show();
};

}  // namespace run
