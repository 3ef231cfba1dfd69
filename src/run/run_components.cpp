#include "run/run_components.h"

#include "engine/core/component_registry.h"
#include "run/background_scroll.h"
#include "run/game_play.h"
#include "run/motor_bicycle.h"
#include "run/my_car_controller.h"
#include "run/my_car_input.h"
#include "run/smooth_follow_2d.h"
#include "run/stick_collision.h"
#include "run/terrain.h"
#include "run/terrain_curve.h"
#include "run/upgrade_car.h"

namespace run {

void RegisterRunComponents(engine::ComponentRegistry& r) {
  r.Register<GamePlay>("GamePlay");
  r.Register<TerrainCurve>("TerrainCurve");
  r.Register<Terrain>("Terrain");
  r.Register<MyCarController>("MyCarController");
  r.Register<MyCarInput>("MyCarInput");
  r.Register<UpgradeCar>("UpgradeCar");
  r.Register<MotorBicycle>("MotorBicycle");
  r.Register<SmoothFollow2D>("SmoothFollow2D");
  r.Register<StickCollision>("StickCollision");
  r.Register<BackgroundScroll>("BackgroundScroll");
}

}  // namespace run
