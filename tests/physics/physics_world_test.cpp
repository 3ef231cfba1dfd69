// The Box2D layer without scene objects: unit conversions, ground chains, layer matrix, rays,
// buffered events and breakable joints.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_builder.h"

namespace engine {
namespace {

// Drives PhysicsWorld and its helper functions directly with Box2D bodies, without a scene.
// MakeBall gives a body one circle fixture whose filter comes from the world's layer matrix and
// whose user data carries an owner number; ray hits hand that number back, which is how the tests
// tell what was struck. Break events carry an owner too, the one given to WatchBreak, and wait in
// the world until they are taken. Each test makes its own world, and the bodies and joints in it
// live no longer than that world.
b2Body* MakeBall(PhysicsWorld& w, b2Vec2 at, float radius, uintptr_t owner = 0, int layer = 0) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = at;
  b2Body* body = w.box2d().CreateBody(&def);
  b2CircleShape c;
  c.m_radius = radius;
  b2FixtureDef fd;
  fd.shape = &c;
  fd.density = 1.0f;
  fd.filter = w.Layers().FilterFor(layer);
  fd.userData.pointer = owner;
  body->CreateFixture(&fd);
  return body;
}

TEST(PhysicsUnits, SuspensionAt4HzAndDamping07GivesTheStiffnessBox2DExpects) {
  PhysicsWorld w;
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2Body* a = w.box2d().CreateBody(&def);
  b2Body* b = w.box2d().CreateBody(&def);
  // The bodies have no fixtures to take a mass from, so it is set by hand: mass, centre, then
  // rotational inertia.
  b2MassData m{20.0f, {0, 0}, 1.0f};
  a->SetMassData(&m);
  m.mass = 5.0f;
  b->SetMassData(&m);
  const SpringCoefficients s = LinearSpring(4.0f, 0.7f, a, b);
  // Pair mass 20*5/25 = 4 kg, omega = 2*pi*4.
  const float omega = 2.0f * std::numbers::pi_v<float> * 4.0f;
  // omega is 25.13 rad/s, so the stiffness is 4 * 631.7 = about 2527 N/m, and the damping below is
  // 2 * 4 * 0.7 * 25.13 = about 140.7.
  EXPECT_NEAR(s.stiffness, 4.0f * omega * omega, 1e-2f);
  EXPECT_NEAR(s.damping, 2.0f * 4.0f * 0.7f * omega, 1e-3f);
  float k = 0, d = 0;
  b2LinearStiffness(k, d, 4.0f, 0.7f, a, b);
  EXPECT_FLOAT_EQ(s.stiffness, k);
  EXPECT_FLOAT_EQ(s.damping, d);
  // Frequency 0 is a rigid constraint, not a NaN.
  EXPECT_EQ(LinearSpring(0.0f, 0.7f, a, b).stiffness, 0.0f);
  EXPECT_FLOAT_EQ(DegToRad(180.0f), std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(RadToDeg(std::numbers::pi_v<float> / 2), 90.0f);
}

// A ball dropped on a ground chain must come to rest on top of it, whatever order the ground's
// points were given in (Box2D chains are solid from one side only).
TEST(PhysicsGroundChain, HoldsABallWhateverThePointOrder) {
  const std::vector<b2Vec2> leftToRight{{-10, 2}, {-5, 1}, {0, 0}, {5, 1}, {10, 2}};
  std::vector<b2Vec2> rightToLeft(leftToRight.rbegin(), leftToRight.rend());
  // The loop's closing edge, between the last point and the first, is the top side at y = 0, and
  // that is where the ball lands.
  const std::vector<b2Vec2> squareCW{{-10, 0}, {-10, -5}, {10, -5}, {10, 0}};
  const std::vector<b2Vec2> squareCCW(squareCW.rbegin(), squareCW.rend());
  struct Case {
    const char* name;
    std::vector<b2Vec2> points;
    bool loop;
  } cases[] = {{"line left to right", leftToRight, false},
               {"line right to left", rightToLeft, false},
               {"loop clockwise", squareCW, true},
               {"loop counter-clockwise", squareCCW, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    b2BodyDef def;
    b2Body* ground = w.box2d().CreateBody(&def);
    b2ChainShape chain;
    // The shape must be built before it goes to CreateFixture, so a refusal ends the test here.
    ASSERT_TRUE(MakeGroundChain(chain, c.points, c.loop));
    ground->CreateFixture(&chain, 0.0f);
    b2Body* ball = MakeBall(w, {0.3f, 3.0f}, 0.5f);
    for (int i = 0; i < 150; ++i) w.Step(0.02f);
    // A ball at rest has its centre about 0.5 above the low point of the ground. One that fell
    // through would be far below zero after 3 s.
    EXPECT_GT(ball->GetPosition().y, 0.3f);
    EXPECT_LT(ball->GetPosition().y, 1.0f);
  }
}

TEST(PhysicsGroundChain, RejectsTooFewDistinctPointsAndBadPolygons) {
  b2ChainShape chain;
  // The points are 1 mm apart, too close to count as two, so no segment is left to build.
  const std::vector<b2Vec2> same{{1, 1}, {1, 1.001f}};
  EXPECT_FALSE(MakeGroundChain(chain, same, false));
  // A refused chain is left empty, with no half-built vertices in it.
  EXPECT_EQ(chain.m_count, 0);
  const std::vector<b2Vec2> two{{0, 0}, {0, 0}, {0, 0}};
  EXPECT_FALSE(MakePolygon(two).shape);
  const std::vector<b2Vec2> line{{0, 0}, {1, 1}, {2, 2}};
  EXPECT_FALSE(MakePolygon(line).shape);
  std::vector<b2Vec2> nine;
  // The points lie 0.7 rad apart on a unit circle and the last is at 5.6 rad, short of a full
  // turn. They are distinct and convex, so only their number, one over Box2D's limit of eight, can
  // be the reason for refusal.
  for (int i = 0; i < 9; ++i) nine.push_back({std::cos(i * 0.7f), std::sin(i * 0.7f)});
  EXPECT_FALSE(MakePolygon(nine).shape);
  EXPECT_FALSE(MakePolygon(nine).error.empty());
  const std::vector<b2Vec2> tri{{0, 0}, {1, 0}, {0, 1}};
  EXPECT_TRUE(MakePolygon(tri).shape);
  EXPECT_FALSE(MakeBox({0.0f, 1.0f}, {0, 0}));
}

TEST(PhysicsLayerMatrix, ReadsNamesAndRestrictsLayersSymmetrically) {
  LayerMatrix m;
  // LoadJson returns something that tests true on failure, so false here means the document was
  // accepted.
  ASSERT_FALSE(m.LoadJson(R"({"layers": {"8": "Terrain", "9": "Vehicle", "10": "BrokenPart"},
                              "collides": {"BrokenPart": ["Terrain"]}})"));
  EXPECT_EQ(m.LayerByName("Terrain"), 8);
  EXPECT_EQ(m.LayerByName("10"), 10);
  EXPECT_EQ(m.LayerByName("Nope"), -1);
  EXPECT_TRUE(m.Collides(10, 8));
  // BrokenPart lists only Terrain, which shuts out every other layer, its own included. The rule
  // also holds when asked from Vehicle's side, though Vehicle has no entry.
  EXPECT_FALSE(m.Collides(10, 9));
  EXPECT_FALSE(m.Collides(9, 10));
  EXPECT_FALSE(m.Collides(10, 10));
  EXPECT_TRUE(m.Collides(9, 8));
  EXPECT_EQ(m.MaskOf({"Terrain", "Vehicle"}), (1u << 8) | (1u << 9));
  // A broken document leaves the matrix as it was.
  EXPECT_TRUE(m.LoadJson(R"({"collides": {"Nowhere": []}})"));
  EXPECT_TRUE(m.LoadJson("not json"));
  EXPECT_FALSE(m.Collides(10, 9));
}

TEST(PhysicsRayCast, ReturnsTheNearestHitOnTheMaskedLayersOnly) {
  PhysicsWorld w;
  b2BodyDef def;
  b2Body* ground = w.box2d().CreateBody(&def);
  b2EdgeShape edge;
  edge.SetTwoSided({-10, 0}, {10, 0});
  b2FixtureDef fd;
  fd.shape = &edge;
  fd.filter = w.Layers().FilterFor(8);
  fd.userData.pointer = 8;
  ground->CreateFixture(&fd);
  MakeBall(w, {0, 2}, 0.5f, /*owner=*/1, /*layer=*/0);  // in the way, on another layer
  // This ball is on the wanted layer and nearer than the ground, so only its being a sensor can
  // keep the ray from stopping at it.
  b2Body* sensorBody = MakeBall(w, {0, 3.5f}, 0.3f, /*owner=*/2, /*layer=*/8);
  sensorBody->GetFixtureList()->SetSensor(true);

  auto terrain = w.RayCast({0, 5}, {0, -1}, 10.0f, 1u << 8);
  ASSERT_TRUE(terrain);
  EXPECT_EQ(terrain->owner, 8u);  // the sensor on the same layer is skipped too
  EXPECT_NEAR(terrain->point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(terrain->distance, 5.0f, 1e-4f);
  EXPECT_EQ(terrain->layer, 8);

  // With every layer in the mask, the solid ball's top at 2 + 0.5 = 2.5 is the nearest hit, and
  // the sensor above it is still passed over. The direction here has length 2, so it need not be a
  // unit vector.
  auto any = w.RayCast({0, 5}, {0, -2}, 10.0f, 0xFFFFFFFFu);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->owner, 1u);
  EXPECT_NEAR(any->point.y, 2.5f, 1e-3f);

  EXPECT_FALSE(w.RayCast({0, 5}, {0, -1}, 4.0f, 1u << 8));  // too short
  EXPECT_FALSE(w.RayCast({0, 5}, {0, 0}, 10.0f, 1u << 8));  // no direction
}

TEST(PhysicsWorld, FixedJointBreaksOnceItsForcePassesTheBreakForce) {
  PhysicsWorld w;
  b2BodyDef def;
  b2Body* anchor = w.box2d().CreateBody(&def);
  b2Body* weight = MakeBall(w, {0, -1}, 0.5f);
  b2MassData m{10.0f, {0, 0}, 1.0f};
  weight->SetMassData(&m);
  b2WeldJointDef wd;
  wd.Initialize(anchor, weight, {0, 0});
  b2Joint* joint = w.box2d().CreateJoint(&wd);
  w.WatchBreak(joint, 120.0f, /*owner=*/7);  // holds 10 kg * 9.81 = 98 N
  for (int i = 0; i < 50; ++i) w.Step(0.02f);
  EXPECT_TRUE(w.TakeBreakEvents().empty());
  EXPECT_EQ(w.box2d().GetJointCount(), 1);
  m.mass = 15.0f;  // 147 N
  weight->SetMassData(&m);
  weight->SetAwake(true);  // it fell asleep hanging there
  int breaks = 0;
  float force = 0;
  for (int i = 0; i < 50; ++i) {
    w.Step(0.02f);
    // Taking the events empties the buffer, so a break is counted once however many steps follow
    // it.
    for (const JointBreakEvent& e : w.TakeBreakEvents()) {
      ++breaks;
      force = e.force;
      EXPECT_EQ(e.owner, 7u);
    }
  }
  EXPECT_EQ(breaks, 1);
  EXPECT_GT(force, 120.0f);
  // The world destroyed the joint itself when it broke, so the joint pointer must not be used
  // after that.
  EXPECT_EQ(w.box2d().GetJointCount(), 0);
  EXPECT_LT(weight->GetPosition().y, -5.0f);  // it fell once free
}

}  // namespace
}  // namespace engine
