/*
 * Ties each of the run's component types to the string that stands for it in scene and template
 * data. The strings are a contract with that data: a C++ class can be renamed freely, but a
 * changed string no longer matches the documents that use it. The registration has to be done
 * before data naming these types is loaded.
 */
#include "run/run_components.h"

#include "engine/core/component_registry.h"
#include "run/air_wall.h"
#include "run/background_scroll.h"
#include "run/buy_n2_panel.h"
#include "run/dashboard.h"
#include "run/fuel_tip.h"
#include "run/game_over_panel.h"
#include "run/game_play.h"
#include "run/head.h"
#include "run/items.h"
#include "run/measure.h"
#include "run/motor_bicycle.h"
#include "run/my_car_controller.h"
#include "run/my_car_input.h"
#include "run/nitrogen_ui.h"
#include "run/obstacle.h"
#include "run/pause_panel.h"
#include "run/replay_controls.h"
#include "run/reward_banners.h"
#include "run/run_controls.h"
#include "run/shake_camera.h"
#include "run/smooth_follow_2d.h"
#include "run/stick_collision.h"
#include "run/surface_zones.h"
#include "run/terrain.h"
#include "run/terrain_curve.h"
#include "run/tire_effect.h"
#include "run/upgrade_car.h"
#include "run/water.h"

namespace run {

// A new component type needs its header included above and one line here.
void RegisterRunComponents(engine::ComponentRegistry& r) {
  // CheckPlayScenes searches the scene documents for this same string to find the vehicle list, so
  // the two have to change together.
  r.Register<GamePlay>("GamePlay");
  r.Register<ReplayControls>("ReplayControls");
  // CheckSceneArt looks the course up by this string and reads its two materials from it.
  r.Register<TerrainCurve>("TerrainCurve");
  r.Register<Terrain>("Terrain");
  r.Register<MyCarController>("MyCarController");
  r.Register<MyCarInput>("MyCarInput");
  r.Register<UpgradeCar>("UpgradeCar");
  r.Register<MotorBicycle>("MotorBicycle");
  r.Register<SmoothFollow2D>("SmoothFollow2D");
  r.Register<StickCollision>("StickCollision");
  // This string is shared with CheckSceneArt too, which tells the three layers apart by the name
  // of their object.
  r.Register<BackgroundScroll>("BackgroundScroll");
  r.Register<Items>("Items");
  r.Register<Coin>("Coin");
  r.Register<Obstacle>("Obstacle");
  r.Register<Tree>("Tree");
  r.Register<Head>("Head");
  r.Register<AirWall>("AirWall");
  r.Register<Clay>("Clay");
  r.Register<Lava>("Lava");
  r.Register<Water>("Water");
  r.Register<TireEffect>("TireEffect");
  r.Register<Measure>("Measure");
  r.Register<RewardBanners>("RewardBanners");
  r.Register<RunControls>("RunControls");
  r.Register<PausePanel>("PausePanel");
  r.Register<GameOverPanel>("GameOverPanel");
  r.Register<BuyN2Panel>("BuyN2Panel");
  r.Register<NitrogenUI>("NitrogenUI");
  r.Register<Dashboard>("Dashboard");
  r.Register<FuelTip>("FuelTip");
  // The data name leaves out the namespace that the C++ type carries.
  r.Register<QB::ShakeCamera>("ShakeCamera");
}

}  // namespace run
