// The run screen in a headless run: the fuel bar follows the fuel left, the coin total is shown
// grouped after a pickup, and the on-screen pedals press the car's pedals.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "profile/game_data.h"
#include "run/game_play.h"
#include "run/my_car_controller.h"
#include "run/my_car_input.h"
#include "run/run_controls.h"
#include "scenario_support.h"
#include "tables/number_text.h"

namespace {

// Null until the scene has a HUD with run controls, so callers test the result before using it.
run::RunControls* Controls(engine::Scene& s) {
  engine::GameObject* hud = s.Find("PlayUI/HUD");
  return hud ? hud->GetComponent<run::RunControls>() : nullptr;
}

TEST(Hud, GaugesFollowTheRun) {
  game::GameContext game;
  auto o = ScenarioOptions(1, 0, "balance", 14);
  constexpr int kSeeded = 1234500;  // large enough that the total needs group separators
  bool seeded = false, pickedUp = false, checkedCoins = false, sawGasPressed = false;
  int barFrames = 0;
  float earlyScale = -1, lateScale = -1;
  o.onFrame = [&](engine::Scene& s) {
    run::GamePlay* p = run::GamePlay::Instance(s);
    auto& player = game.gameData.playerData;
    if (!p || !p->car || !p->carController || !player) return;
    // A failed ASSERT in this callback leaves only the callback. The run goes on and the failure
    // is still reported at the end.
    ASSERT_TRUE(p->fuelbar && p->goldcointext && p->diamondtext && p->fueltext);
    // The total is seeded on the first complete frame, and the return gives the HUD a frame to
    // show it before anything is compared.
    if (!seeded) {
      player->goldcoin = kSeeded;
      seeded = true;
      return;
    }
    const double t = s.time().GameTime();
    if (!p->isGameOver && p->fuel > 0) {
      // The bar's width is the share of the tank that is left: half the fuelTime gives an x scale
      // of 0.5. The height stays 1.
      const float r = p->fuel / p->carController->fuelTime;
      const engine::Vec3 scale = p->fuelbar->gameObject().transform().LocalScale();
      EXPECT_NEAR(scale.x, r, 1e-3) << "at " << t;
      EXPECT_EQ(scale.y, 1);
      const engine::Color want = run::GamePlay::FuelBarColor(p->colors, p->fuelRatio);
      EXPECT_EQ(p->fuelbar->color.r, want.r);
      EXPECT_EQ(p->fuelbar->color.g, want.g);
      ++barFrames;
      // The early value is taken once, at the first frame from 1 s on, while the late one is
      // overwritten until the fuel or the run ends. Both start at -1, so a run that never reaches
      // 10 s with fuel fails the check that lateScale is above 0.
      if (earlyScale < 0 && t >= 1) earlyScale = scale.x;
      if (t >= 10) lateScale = scale.x;
    }
    // A negative distance means there is no can to announce, and the label is hidden.
    EXPECT_EQ(p->fueltext->gameObject().ActiveSelf(), p->nextFuelDistance >= 0);
    if (p->nextFuelDistance >= 0) {
      EXPECT_EQ(p->fueltext->text, p->FuelCanText());
    }
    // This stands before the line that sets pickedUp, so the text is read one frame after the
    // pickup, when the HUD has caught up. The comparison with the plain digits proves that
    // separators are really there.
    if (pickedUp && !checkedCoins) {
      EXPECT_EQ(p->goldcointext->text, tables::NumberText().FormatN0(player->goldcoin));
      EXPECT_NE(p->goldcointext->text, std::to_string(player->goldcoin));
      EXPECT_EQ(p->diamondtext->text, tables::NumberText().FormatN0(player->diamond));
      checkedCoins = true;
    }
    if (!pickedUp && player->goldcoin > kSeeded) pickedUp = true;
    // The gas pedal shows the picture of the pedal's state.
    if (run::RunControls* c = Controls(s); c && c->gasButton) {
      const auto* image = c->gasButton->gameObject().GetComponent<engine::ui::Image>();
      const run::MyCarInput* input = p->gameObject().GetComponent<run::MyCarInput>();
      ASSERT_TRUE(image && input);
      EXPECT_EQ(image->spriteRef, run::RunControls::PedalSprite(input->gasPicture));
      // Remembers any frame with the pedal down. Without it, a button that showed the released
      // picture all along would pass.
      sawGasPressed = sawGasPressed || input->gasPicture == 1;
    }
  };
  const run::HeadlessResult r = app::RunHeadless(o, game);
  ASSERT_TRUE(r.ok) << r.error;
  // Guards against a run in which the gauge checks were hardly ever reached.
  EXPECT_GT(barFrames, 100);
  EXPECT_GT(earlyScale, lateScale);
  EXPECT_GT(lateScale, 0);
  EXPECT_TRUE(checkedCoins) << "no coin picked up";
  EXPECT_TRUE(sawGasPressed);
}

// The pedal buttons' press and release move the vehicle's axis, as held pedals do.
TEST(Hud, PedalButtonsPressThePedals) {
  // The idle policy holds no pedal, so the axis moves only through the buttons.
  auto o = ScenarioOptions(1, 0, "idle", 3);
  bool checked = false;
  o.onFrame = [&](engine::Scene& s) {
    run::GamePlay* p = run::GamePlay::Instance(s);
    run::RunControls* c = Controls(s);
    if (checked || !p || !p->carController || !c || s.time().GameTime() < 1) return;
    ASSERT_TRUE(c->gasButton && c->brakeButton);
    run::MyCarController& car = *p->carController;
    EXPECT_EQ(car.HoriTemp, 0);
    // The axis is read straight after each event within one callback, so a press must act at once
    // and not wait for the next update.
    c->gasButton->onPress.Invoke();
    EXPECT_EQ(car.HoriTemp, 1);
    c->brakeButton->onPress.Invoke();
    EXPECT_EQ(car.HoriTemp, -1);  // both held: the brake wins
    c->brakeButton->onRelease.Invoke();
    // Gas was never released, so letting go of the brake brings back 1 and not 0. The two pedals
    // must therefore be remembered separately.
    EXPECT_EQ(car.HoriTemp, 1);
    c->gasButton->onRelease.Invoke();
    EXPECT_EQ(car.HoriTemp, 0);
    checked = true;
  };
  const run::HeadlessResult r = app::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(checked);
}

}  // namespace
