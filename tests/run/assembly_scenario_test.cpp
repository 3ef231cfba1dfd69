// Part levels change the assembled vehicle: the same template at the bottom and at the top of
// its four ladders, and the part types no shipped ladder uses, applied to the real templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "profile/game_data.h"
#include "run/game_play.h"
#include "run/motor_bicycle.h"
#include "run/my_car_controller.h"
#include "run/stick_collision.h"
#include "run/upgrade_car.h"
#include "scenario_support.h"

namespace {

using Values = std::map<std::string, float>;

// Searches from the parent of Body, not the whole scene, so the name is resolved within the
// assembled vehicle. It gives null when Body or its parent is absent. Callers below use the result
// without a check, so they must run after the car has been built.
engine::GameObject* Part(engine::Scene& s, const char* name) {
  engine::GameObject* body = s.Find("Body");
  return body && body->Parent() ? body->Parent()->FindChild(name) : nullptr;
}

// Flattens what parts can change into one map keyed by name, so that the ladder table can list
// expected changes as plain strings. It needs a run whose carController is set, which Assemble
// checks before calling.
Values Snapshot(engine::Scene& s) {
  Values v;
  run::GamePlay* p = run::GamePlay::Instance(s);
  run::MyCarController& c = *p->carController;
  v["fuelTime"] = c.fuelTime;
  v["maxSpeed"] = c.maxSpeed;
  v["motorSpeed"] = c.motorSpeed;
  v["maxMotorTorque"] = c.maxMotorTorque;
  v["RotateForce"] = c.RotateForce;
  v["transmissionRatio"] = c.transmissionRatio;
  // Index 0 is the joint of "wheel" and index 1 that of "wheel1", as the anchor checks in the
  // second test show. Two joints must exist here.
  auto joints = p->car->GetComponents<engine::WheelJoint2D>();
  v["freq0"] = joints[0]->Suspension().frequency;
  v["freq1"] = joints[1]->Suspension().frequency;
  v["damp0"] = joints[0]->Suspension().dampingRatio;
  v["damp1"] = joints[1]->Suspension().dampingRatio;
  auto* rb = p->car->GetComponent<engine::Rigidbody2D>();
  v["gravityScale"] = rb->GravityScale();
  v["mass"] = rb->Mass();
  v["comY"] = rb->CenterOfMass().y;
  for (const char* w : {"wheel", "wheel1"}) {
    engine::GameObject* o = Part(s, w);
    auto* wrb = o->GetComponent<engine::Rigidbody2D>();
    // -1 marks a wheel without a shared material, so gaining a material at a higher level still
    // counts as a difference.
    v[std::string(w) + ".friction"] = wrb->SharedMaterial() ? wrb->SharedMaterial()->Friction() : -1;
    v[std::string(w) + ".scale"] = o->transform().LocalScale().x;
  }
  auto frames = p->car->GetComponentsInChildren<run::StickCollision>(true);
  // Only the first StickCollision is recorded, and -1 stands for a car that has none.
  v["frameHealth"] = frames.empty() ? -1 : frames[0]->health;
  // These keys exist only for a car with a MotorBicycle. Reading a missing key with at() throws,
  // so a ladder that lists them for another kind of car fails instead of passing unnoticed.
  if (auto* bike = p->car->GetComponent<run::MotorBicycle>()) {
    v["forkLength"] = bike->forkLength;
    v["fork1.scale"] = bike->fork1->transform().LocalScale().x;
    v["fork1.mass"] = bike->fork1->GetComponent<engine::Rigidbody2D>()->Mass();
    v["seatback"] = p->car->FindChild("seatback")->GetComponent<engine::BoxCollider2D>()->Size().y;
  }
  return v;
}

// Sets all four parts of a car to one level, runs it briefly with no pedals and returns the values
// of the first frame that has a controller. Each call builds its own GameContext, so nothing
// carries over between the bottom and the top. The map stays empty if no such frame came.
Values Assemble(int car, int level) {
  game::GameContext game;
  profile::GameData& data = game.gameData;
  data.playerData = profile::PlayerData{};
  // The parts of all cars lie in one flat list, four slots each: car 5 owns indices 20 to 23.
  for (int i = 0; i < 4; ++i) profile::GameData::SetListItem(data.playerData->parts, car * 4 + i, level);
  Values v;
  auto o = ScenarioOptions(1, car, "idle", 0.1);
  o.onFrame = [&](engine::Scene& s) {
    // Snapshot never returns an empty map, so v.empty() holds only until the first capture and
    // later frames cannot overwrite it.
    if (v.empty() && run::GamePlay::Instance(s) && run::GamePlay::Instance(s)->carController) v = Snapshot(s);
  };
  const run::HeadlessResult r = app::RunHeadless(o, game);
  EXPECT_TRUE(r.ok) << r.error;
  return v;
}

// One car, by the same index that Assemble uses, with the Snapshot keys its ladders must move.
struct Ladder {
  int car;
  std::vector<std::string> changed;  // values that must differ between the bottom and the top
};

// Compares only the listed keys. A value that changes without being listed goes unnoticed, so a
// new effect on a ladder needs its key added here.
TEST(Assembly, TopLevelsChangeWhatEachPartSets) {
  const std::vector<Ladder> ladders = {
      {0,
       {"maxSpeed", "motorSpeed", "fuelTime", "freq0", "freq1", "damp0", "damp1", "wheel.friction", "wheel1.friction"}},
      // The trail bike's frame adds front weight and air control only: more grip or torque lifts it over backwards.
      {1, {"maxSpeed", "motorSpeed", "fuelTime", "seatback", "fork1.mass", "RotateForce"}},
      {2, {"maxSpeed", "motorSpeed", "transmissionRatio", "fuelTime", "frameHealth"}},
      {3, {"maxSpeed", "motorSpeed", "freq0", "freq1", "damp0", "damp1", "fuelTime", "gravityScale", "comY"}},
      {4, {"maxSpeed", "motorSpeed", "fuelTime", "wheel.friction", "wheel1.friction", "RotateForce"}},
      {5,
       {"maxSpeed", "motorSpeed", "fuelTime", "seatback", "mass", "gravityScale", "forkLength", "fork1.scale",
        "fork1.mass", "RotateForce", "wheel.friction", "maxMotorTorque"}},
      {6, {"maxSpeed", "motorSpeed", "fuelTime", "freq0", "damp0", "frameHealth"}},
      {7, {"maxSpeed", "motorSpeed", "wheel.friction", "freq0", "damp0", "fuelTime"}},
      {8, {"maxSpeed", "motorSpeed", "wheel.scale", "wheel1.scale", "fuelTime"}},
      {9, {"maxSpeed", "motorSpeed", "wheel.friction", "fuelTime", "frameHealth"}},
      {10,
       {"maxSpeed", "motorSpeed", "fuelTime", "seatback", "mass", "gravityScale", "forkLength", "fork1.mass",
        "RotateForce", "wheel.friction", "maxMotorTorque"}},
      {11, {"maxSpeed", "motorSpeed", "fuelTime", "RotateForce", "wheel.friction"}},
      {12, {"maxSpeed", "motorSpeed", "fuelTime", "wheel.scale", "wheel.friction"}},
      {13, {"maxSpeed", "motorSpeed", "gravityScale", "comY", "freq0", "damp0", "fuelTime"}},
      {14, {"maxSpeed", "motorSpeed", "fuelTime", "wheel.friction", "gravityScale", "comY"}},
  };
  for (const Ladder& l : ladders) {
    const Values bottom = Assemble(l.car, 0);
    const Values top = Assemble(l.car, 99);  // clamped to the top of each ladder
    // Stops before the at() calls below would throw on an empty snapshot.
    ASSERT_FALSE(bottom.empty());
    for (const auto& name : l.changed) EXPECT_NE(bottom.at(name), top.at(name)) << "car " << l.car << ": " << name;
    // Suspension parts set both wheels alike.
    EXPECT_EQ(top.at("freq0"), top.at("freq1")) << "car " << l.car;
    EXPECT_EQ(top.at("damp0"), top.at("damp1")) << "car " << l.car;
    // Better levels drive better: faster and longer.
    EXPECT_GT(top.at("maxSpeed"), bottom.at("maxSpeed"));
    // The ladders above all list fuelTime, so this guard matters only once a car without a fuel
    // part is added.
    if (std::find(l.changed.begin(), l.changed.end(), "fuelTime") != l.changed.end()) {
      EXPECT_GT(top.at("fuelTime"), bottom.at("fuelTime"));
    }
  }
  // Level 0 reads the level-1 column: the Hopper's first engine cell is 0:20:1200.
  const Values hopper = Assemble(0, 0);
  // The second and third fields of the cell land in maxSpeed and motorSpeed.
  EXPECT_EQ(hopper.at("maxSpeed"), 20.0f);
  EXPECT_EQ(hopper.at("motorSpeed"), 1200.0f);
}

// Wheel sizes and heights, weight and fork cuts, on the spawned templates.
TEST(Assembly, PartTypesOnTheRealTemplates) {
  // Car 1 is chosen because the fork and seatback checks below need a MotorBicycle.
  auto o = ScenarioOptions(1, 1, "idle", 0.1);
  // Makes the checks run once, on the first frame with a car. It is also tested after the run,
  // since a run that never built a car would otherwise pass without checking anything.
  bool checked = false;
  o.onFrame = [&](engine::Scene& s) {
    run::GamePlay* p = run::GamePlay::Instance(s);
    if (checked || !p || !p->car) return;
    checked = true;
    run::UpgradeCar& up = *p->car->GetComponent<run::UpgradeCar>();
    // Each row is a part type followed by its value: 9 and 10 scale the rear and front wheel, 11
    // and 12 set their heights.
    const float rear[] = {9, 1.3f}, front[] = {10, 0.8f}, rearH[] = {11, -0.6f}, frontH[] = {12, -0.2f};
    up.ApplyPart(rear);
    up.ApplyPart(front);
    up.ApplyPart(rearH);
    up.ApplyPart(frontH);
    EXPECT_EQ(Part(s, "wheel")->transform().LocalScale(), (engine::Vec3{1.3f, 1.3f, 1}));
    EXPECT_EQ(Part(s, "wheel1")->transform().LocalScale(), (engine::Vec3{0.8f, 0.8f, 1}));
    auto joints = p->car->GetComponents<engine::WheelJoint2D>();
    EXPECT_EQ(Part(s, "wheel")->transform().LocalPosition().y, -0.6f);
    // The height must reach the joint anchor as well as the wheel. With the wheel alone moved, the
    // joint would pull it back towards the old anchor.
    EXPECT_EQ(joints[0]->Anchor().y, -0.6f);
    EXPECT_EQ(Part(s, "wheel1")->transform().LocalPosition().y, -0.2f);
    EXPECT_EQ(joints[1]->Anchor().y, -0.2f);
    // Type 6 takes two values, the gravity scale and the height of the centre of mass. The COM
    // child has to follow the second one.
    const float weight[] = {6, 1.2f, -0.5f};
    up.ApplyPart(weight);
    EXPECT_EQ(p->car->GetComponent<engine::Rigidbody2D>()->GravityScale(), 1.2f);
    EXPECT_EQ(p->car->GetComponent<engine::Rigidbody2D>()->CenterOfMass().y, -0.5f);
    EXPECT_EQ(Part(s, "COM")->transform().LocalPosition().y, -0.5f);
    run::MotorBicycle& bike = *p->car->GetComponent<run::MotorBicycle>();
    struct Cut {
      float length;
      int count;
      bool second, third;
    };
    // The lengths sit around the points where a piece is added: 12 stays one piece of scale 12,
    // 12.5 becomes two of 6.25, and 25 becomes three of about 8.33.
    for (const Cut c : {Cut{12, 1, false, false}, Cut{12.5f, 2, true, false}, Cut{25, 3, true, true}}) {
      // The same bike is cut again with a growing length, so a call must also switch on pieces
      // that an earlier one left inactive.
      bike.SetLength(0.3f, 1.0f, c.length);
      EXPECT_EQ(bike.count, c.count) << c.length;
      EXPECT_NEAR(bike.fork1->transform().LocalScale().x, c.length / static_cast<float>(c.count), 1e-4);
      EXPECT_EQ(bike.fork2->ActiveSelf(), c.second);
      EXPECT_EQ(bike.fork3->ActiveSelf(), c.third);
      // The mass given to SetLength goes to fork1 whole. It is not divided by the count, so it is
      // still 0.3 with three pieces.
      EXPECT_EQ(bike.fork1->GetComponent<engine::Rigidbody2D>()->Mass(), 0.3f);
    }
    bike.SetSeatback(2);
    auto* box = p->car->FindChild("seatback")->GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(box->Size(), (engine::Vec2{0.6f, 2}));
    // The offset is half the height, which keeps the lower edge of the box at the seatback's
    // origin while it grows upwards.
    EXPECT_EQ(box->Offset(), (engine::Vec2{0, 1}));
  };
  const run::HeadlessResult r = app::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(checked);
}

}  // namespace
