// Rigid bodies, colliders and joints on scene objects, with their hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_test_support.h"

namespace engine {
namespace {

using test::HookRecorder;
using test::StepFrames;

// Builds small scenes from rigid bodies, colliders and joints, steps them 0.02 s at a time, and
// compares hook counts, poses and Box2D objects with values worked out by hand. Ground and Ball
// supply the usual pair, a static edge along y = 0 on layer 8 and a dynamic circle that comes to
// rest with its centre one radius above it. Recorder components sit on the objects beside the
// colliders, so a test steps the scene first and then reads their counters. Objects belong to the
// scene, and the references the tests hold are good only while the object or component still
// exists.
GameObject& Ground(Scene& scene, float halfWidth = 20.0f) {
  GameObject& g = scene.CreateGameObject("Ground");
  g.SetLayer(8);
  g.AddComponent<EdgeCollider2D>().SetPoints({{-halfWidth, 0}, {halfWidth, 0}});
  return g;
}

GameObject& Ball(Scene& scene, Vec2 at, float radius = 0.5f, std::string name = "Ball") {
  GameObject& b = scene.CreateGameObject(std::move(name));
  b.transform().SetPosition({at.x, at.y, 0});
  b.AddComponent<Rigidbody2D>();
  b.AddComponent<CircleCollider2D>().SetRadius(radius);
  return b;
}

TEST(PhysicsCollider, CollisionEnterCarriesImpactSpeedPointAndNormal) {
  auto owned = test::ContentScene();
  Scene& scene = *owned;
  GameObject& ground = Ground(scene);
  auto& groundRec = ground.AddComponent<HookRecorder>();
  GameObject& ball = Ball(scene, {0, 5});
  auto& ballRec = ball.AddComponent<HookRecorder>();
  // 100 steps are 2 s. The 4.5 m fall takes about 0.96 s, or 48 steps, which leaves some 50 steps
  // of contact to supply the stay events.
  StepFrames(scene, 100);
  // Stops the test here if there was no enter, because firstEnter is filled only by the first one
  // and its contacts are read below.
  ASSERT_EQ(ballRec.enter, 1);
  EXPECT_EQ(groundRec.enter, 1);
  EXPECT_GT(ballRec.stay, 10);
  EXPECT_EQ(ballRec.exit, 0);
  EXPECT_EQ(ballRec.lastOther, "Ground");
  EXPECT_EQ(groundRec.lastOther, "Ball");
  // Fell 4.5 m: about sqrt(2 * 9.81 * 4.5) = 9.4 m/s at impact.
  const Collision2D& c = ballRec.firstEnter;
  EXPECT_NEAR(c.relativeVelocity.Length(), 9.4f, 0.5f);
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.1f);
  EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);  // pushes the ball up
  // Both sides get the same contact with the normal turned round: it points towards the receiver,
  // so +1 for the ball and -1 for the ground.
  EXPECT_NEAR(groundRec.firstEnter.contacts[0].normal.y, -1.0f, 1e-3f);
  EXPECT_EQ(c.rigidbody, nullptr);  // the ground is static
  // In the data a receiver gets, rigidbody is the other side's body and otherRigidbody is its own.
  EXPECT_EQ(c.otherRigidbody, ball.GetComponent<Rigidbody2D>());
}

TEST(PhysicsCollider, TriggerFiresEnterAndExitOnceAndNeverBlocks) {
  auto owned = test::ContentScene();
  Scene& scene = *owned;
  Ground(scene);
  GameObject& zone = scene.CreateGameObject("Zone");
  zone.transform().SetPosition({0, 4, 0});
  auto& box = zone.AddComponent<BoxCollider2D>();
  // The zone covers y = 3 to 5. A ball of radius 0.5 starts to overlap with its centre at 5.5 and
  // is clear again at 2.5, well before it rests at 0.5.
  box.SetSize({4, 2});
  box.SetTrigger(true);
  auto& zoneRec = zone.AddComponent<HookRecorder>();
  GameObject& ball = Ball(scene, {0, 8});
  auto& ballRec = ball.AddComponent<HookRecorder>();
  StepFrames(scene, 150);
  EXPECT_EQ(zoneRec.triggerEnter, 1);
  EXPECT_EQ(zoneRec.triggerExit, 1);
  EXPECT_GT(zoneRec.triggerStay, 0);
  EXPECT_EQ(ballRec.triggerEnter, 1);
  EXPECT_EQ(ballRec.triggerExit, 1);
  EXPECT_EQ(zoneRec.enter, 0);  // no solid contact with a trigger
  EXPECT_EQ(zoneRec.lastOther, "Ball");
  EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.05f);  // fell through onto the ground
  // This one solid enter comes from the ground, since the zone reports none.
  EXPECT_EQ(ballRec.enter, 1);
}

TEST(PhysicsCollider, DisablingATriggerEndsItsOverlapWithAnExit) {
  auto owned = test::ContentScene();
  Scene& scene = *owned;
  GameObject& zone = scene.CreateGameObject("Coin");
  auto& box = zone.AddComponent<BoxCollider2D>();
  box.SetTrigger(true);
  auto& zoneRec = zone.AddComponent<HookRecorder>();
  GameObject& ball = Ball(scene, {0, 0});
  // Without gravity the ball stays in the middle of the box, so only the disabling below can cause
  // the exit.
  ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  StepFrames(scene, 3);
  EXPECT_EQ(zoneRec.triggerEnter, 1);
  box.SetEnabled(false);
  StepFrames(scene, 3);
  EXPECT_EQ(zoneRec.triggerExit, 1);
  EXPECT_EQ(zoneRec.triggerEnter, 1);  // taken once
}

// Hears a contact begin and end, not the steps in between.
class EnterExitOnly : public ComponentT<EnterExitOnly> {
 public:
  // No stay override may be added here: the test needs a pair in which neither side listens for
  // stays at first.
  int enter = 0, exit = 0, triggerEnter = 0, triggerExit = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++enter; }
  void OnCollisionExit2D(const Collision2D&) override { ++exit; }
  void OnTriggerEnter2D(Collider2D&) override { ++triggerEnter; }
  void OnTriggerExit2D(Collider2D&) override { ++triggerExit; }
};

// Stay events are made only for pairs where a component hears them; whoever joins later hears
// them from the next step, and enter and exit reach everyone as before.
TEST(PhysicsHooks, StaysReachOnlyThoseWhoHearThemAndLateListenersToo) {
  struct Case {
    const char* name;
    bool trigger;
  };
  for (const Case c : {Case{"solid", false}, Case{"trigger", true}}) {
    SCOPED_TRACE(c.name);
    auto owned = test::ContentScene();
    Scene& scene = *owned;
    GameObject& ground = scene.CreateGameObject("Ground");
    ground.SetLayer(8);
    auto& box = ground.AddComponent<BoxCollider2D>();
    box.SetSize({40, 2});
    box.SetTrigger(c.trigger);
    auto& groundEars = ground.AddComponent<EnterExitOnly>();
    // On the ground, or floating inside the trigger.
    GameObject& ball = Ball(scene, {0, c.trigger ? 0.0f : 1.5f});
    if (c.trigger) ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    auto& ballEars = ball.AddComponent<EnterExitOnly>();
    StepFrames(scene, 5);
    EXPECT_EQ(c.trigger ? groundEars.triggerEnter : groundEars.enter, 1);
    EXPECT_EQ(c.trigger ? ballEars.triggerEnter : ballEars.enter, 1);

    auto& late = ground.AddComponent<HookRecorder>();  // on the other side of the pair
    StepFrames(scene, 5);
    // Exactly one stay for each of the five steps, although the contact began before this listener
    // existed. Whether anyone listens therefore cannot be settled once when the contact starts.
    EXPECT_EQ(c.trigger ? late.triggerStay : late.stay, 5);
    EXPECT_EQ(c.trigger ? late.stay : late.triggerStay, 0);

    // Lifts the ball clear of the box. In the solid case it falls only about a centimetre in the
    // two steps, so the contact cannot start again before the exits are counted.
    ball.transform().SetPosition({0, 10, 0});
    StepFrames(scene, 2);
    EXPECT_EQ(c.trigger ? groundEars.triggerExit : groundEars.exit, 1);
    EXPECT_EQ(c.trigger ? ballEars.triggerExit : ballEars.exit, 1);
    // The late listener gets the exit even though it never heard the matching enter.
    EXPECT_EQ(c.trigger ? late.triggerExit : late.exit, 1);
  }
}

TEST(PhysicsFixedJoint, BreaksOnceItsForcePassesTheBreakForceAndFiresTheHookOnce) {
  auto owned = test::ContentScene();
  Scene& scene = *owned;
  GameObject& weight = Ball(scene, {0, -1}, 0.3f, "Weight");
  auto& rb = *weight.GetComponent<Rigidbody2D>();
  // 10 kg weighs 98.1 N, below the 120 N limit, so the joint has to hold through the first 50
  // steps.
  rb.SetMass(10.0f);
  auto& joint = weight.AddComponent<FixedJoint2D>();  // no connected body: held by the world
  joint.SetBreakForce(120.0f);
  auto& rec = weight.AddComponent<HookRecorder>();
  StepFrames(scene, 50);
  EXPECT_EQ(rec.breaks, 0);
  EXPECT_NEAR(joint.ReactionForce().Length(), 98.1f, 1.0f);
  EXPECT_NEAR(weight.transform().Position().y, -1.0f, 0.01f);
  rb.SetMass(15.0f);  // 147 N
  StepFrames(scene, 50);
  EXPECT_EQ(rec.breaks, 1);
  EXPECT_GT(rec.breakForce, 120.0f);
  // The joint reference is dead from here on, so the component is looked up afresh and the break
  // is read from the recorder, which outlives it.
  EXPECT_EQ(weight.GetComponent<FixedJoint2D>(), nullptr);  // removed at the end of the frame
  // One second of free fall covers about 4.9 m, from -1 to roughly -5.9, so the joint must have
  // let go early in these 50 steps.
  EXPECT_LT(weight.transform().Position().y, -5.0f);
}

// A hook that makes a new body and destroys the one that hit it.
class SpawnOnHit : public ComponentT<SpawnOnHit> {
 public:
  GameObject* spawned = nullptr;
  void OnCollisionEnter2D(const Collision2D& c) override {
    // The spawned box lands on the same ground and raises this hook again. Without the guard that
    // second call would destroy the box and make another.
    if (spawned) return;
    GameObject& o = GetScene()->CreateGameObject("Spawned");
    o.transform().SetPosition({3, 4, 0});
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>().SetSize({1, 1});
    spawned = &o;
    Destroy(c.gameObject());
  }
};

TEST(PhysicsHooks, BodyCreatedFromAContactHookAppearsAfterTheStep) {
  auto owned = test::ContentScene();
  Scene& scene = *owned;
  GameObject& ground = Ground(scene);
  auto& spawner = ground.AddComponent<SpawnOnHit>();
  Ball(scene, {0, 2});
  PhysicsWorld& world = PhysicsSystem::Of(scene).world();
  // Read before the first step and already counting the ball's body, so one body added and one
  // destroyed bring the count back to the same number.
  const int before = world.box2d().GetBodyCount();
  StepFrames(scene, 60);
  ASSERT_NE(spawner.spawned, nullptr);
  auto* rb = spawner.spawned->GetComponent<Rigidbody2D>();
  ASSERT_NE(rb->Body(), nullptr);
  EXPECT_EQ(world.box2d().GetBodyCount(), before);  // one body made, the ball's destroyed
  EXPECT_EQ(scene.Find("Ball"), nullptr);
  StepFrames(scene, 100);
  EXPECT_NEAR(spawner.spawned->transform().Position().y, 0.5f, 0.05f);  // it fell and landed
}

TEST(PhysicsRayCast, IgnoresCollidersOnOtherLayers) {
  auto owned = test::ContentScene();
  Scene& scene = *owned;
  GameObject& ground = Ground(scene);
  GameObject& box = scene.CreateGameObject("Crate");
  box.SetLayer(9);
  box.transform().SetPosition({0, 2, 0});
  box.AddComponent<BoxCollider2D>();
  StepFrames(scene, 1);
  const uint32_t terrain = Physics2D::GetMask(scene, {"Terrain"});
  ASSERT_EQ(terrain, 1u << 8);
  // The ray starts at y = 5 and passes through the crate at y = 2, which is on layer 9, to reach
  // the ground 5 m down.
  RaycastHit2D hit = Physics2D::Raycast(scene, {0, 5}, {0, -1}, 10, terrain);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &ground);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  // With no mask given, the crate counts as well and wins because it is nearer.
  hit = Physics2D::Raycast(scene, {0, 5}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &box);
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 5}, {0, -1}, 10, 1u << 3));
}

TEST(PhysicsRigidbody, PartReparentedOffTheVehicleGetsItsOwnBodyAndLayer) {
  auto owned = test::ContentScene();
  Scene& scene = *owned;
  Ground(scene);
  GameObject& body = scene.CreateGameObject("Body");
  body.SetLayer(9);
  body.transform().SetPosition({0, 3, 0});
  auto& car = body.AddComponent<Rigidbody2D>();
  car.SetGravityScale(0);
  body.AddComponent<BoxCollider2D>().SetSize({4, 1});
  // The part has a collider but no rigid body of its own, so its box is attached to the nearest
  // body above it, the vehicle's.
  GameObject& part = scene.CreateGameObject("Frame", &body);
  part.SetLayer(9);
  part.transform().SetLocalPosition({0, 1, 0});
  auto& partBox = part.AddComponent<BoxCollider2D>();
  partBox.SetSize({1, 1});
  StepFrames(scene, 1);
  EXPECT_EQ(partBox.AttachedRigidbody(), &car);
  // Taken while the part's box still belongs to the car, so the later comparison shows that losing
  // a collider does not change the mass.
  const float carMass = car.Mass();

  part.SetParent(nullptr);
  part.SetLayer(10);
  auto& own = part.AddComponent<Rigidbody2D>();
  own.SetGravityScale(3);
  StepFrames(scene, 1);
  EXPECT_EQ(partBox.AttachedRigidbody(), &own);
  // Asks the Box2D fixture and not the object, because collision filtering works from the fixture
  // and a layer change must get that far.
  EXPECT_EQ(FixtureLayer(*partBox.Fixture()), 10);
  EXPECT_FLOAT_EQ(car.Mass(), carMass);  // explicit mass stays
  StepFrames(scene, 150);
  // It passed through the vehicle (layer 10 meets only the ground) and lies on the ground.
  EXPECT_NEAR(part.transform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body.transform().Position().y, 3.0f, 0.01f);
}

// A vehicle's root holds no body; its chassis and wheel do. Moving, turning or re-parenting the
// root must carry both bodies to where their transforms now say, with the joint at rest.
TEST(PhysicsRigidbody, MovingOrReparentingARootWithoutABodyCarriesTheBodiesBelowIt) {
  auto owned = test::ContentScene();
  Scene& scene = *owned;
  Physics2D::SetGravity(scene, {0, 0});
  GameObject& root = scene.CreateGameObject("Car");
  root.transform().SetPosition({15, 24, 0});
  GameObject& chassis = scene.CreateGameObject("Body", &root);
  auto& rbA = chassis.AddComponent<Rigidbody2D>();
  rbA.SetMass(20);
  chassis.AddComponent<BoxCollider2D>().SetSize({3, 0.6f});
  GameObject& wheel = scene.CreateGameObject("wheel", &root);
  wheel.transform().SetLocalPosition({1.5f, -0.8f, 0});
  auto& rbB = wheel.AddComponent<Rigidbody2D>();
  rbB.SetMass(5);
  wheel.AddComponent<CircleCollider2D>().SetRadius(0.4f);
  auto& joint = chassis.AddComponent<WheelJoint2D>();
  joint.SetConnectedBody(&rbB);
  // The anchor equals the wheel's local offset from the chassis, so the joint starts unstretched,
  // and equal velocities on both bodies keep it that way.
  joint.SetAnchor({1.5f, -0.8f});
  joint.SetSuspension({4.0f, 0.7f, 90.0f});
  rbA.SetVelocity({3, 0});
  rbB.SetVelocity({3, 0});
  StepFrames(scene, 5);

  auto expectInPlace = [&](const char* what) {
    SCOPED_TRACE(what);
    for (Rigidbody2D* rb : {&rbA, &rbB}) {
      const Transform& t = rb->transform();
      EXPECT_NEAR(rb->Position().x, t.Position().x, 1e-3f);
      EXPECT_NEAR(rb->Position().y, t.Position().y, 1e-3f);
      EXPECT_NEAR(rb->Rotation(), t.Rotation(), 1e-2f);
    }
    // Measuring the gap between the bodies in the root's own frame lets the same 1.5 and -0.8 hold
    // however the root has been moved or turned.
    const Vec2 local = root.transform().InverseTransformPoint(rbB.Position());
    const Vec2 chassisLocal = root.transform().InverseTransformPoint(rbA.Position());
    EXPECT_NEAR(local.x - chassisLocal.x, 1.5f, 0.02f);
    EXPECT_NEAR(local.y - chassisLocal.y, -0.8f, 0.02f);
    EXPECT_LT(joint.ReactionForce().Length(), 50.0f);  // nothing stretched
  };

  const Vec2 before = rbA.Position();
  root.transform().SetPosition(root.transform().Position() + Vec3{10, 5, 0});
  root.transform().SetRotation(30);
  // Before the step the body already reports the new pose, and writing it back (as air control
  // does every step) must not drag the chassis back to where it was.
  EXPECT_NEAR(rbA.Rotation(), 30.0f, 1e-3f);
  EXPECT_NEAR(rbA.Position().x, chassis.transform().Position().x, 1e-4f);
  rbA.SetRotation(rbA.Rotation());
  StepFrames(scene, 1);
  expectInPlace("moved and turned");
  const Vec2 pivot = root.transform().Position().xy();
  // After five steps at 3 m/s the chassis is 0.3 m right of the root. Turned by 30 degrees, that
  // offset becomes (0.26, 0.15), added to the new root position (25, 29).
  const Vec2 expected = pivot + Vec2{(before.x - 15) * 0.8660254f, (before.x - 15) * 0.5f};
  // The velocity is not turned with the root, so the one step since then adds 3 * 0.02 = 0.06 m
  // along world x.
  EXPECT_NEAR(rbA.Position().x, expected.x + 3 * 0.02f, 0.02f);
  EXPECT_NEAR(rbA.Position().y, expected.y, 0.02f);
  EXPECT_NEAR(rbA.Velocity().x, 3.0f, 0.05f);  // velocities are kept
  EXPECT_NEAR(rbB.Velocity().x, 3.0f, 0.05f);

  GameObject& holder = scene.CreateGameObject("Holder");
  holder.transform().SetPosition({-40, 7, 0});
  holder.transform().SetRotation(-90);
  root.SetParent(&holder, false);  // keeps its local pose: lands somewhere else entirely
  StepFrames(scene, 1);
  expectInPlace("re-parented");
  StepFrames(scene, 50);
  expectInPlace("after a second");
  // The root keeps its local (25, 29), which under a holder at (-40, 7) turned by -90 degrees is
  // world (-11, -18). The bodies drift about 3 m from there in 51 steps, hence the limit of 5.
  EXPECT_LT((rbA.Position() - holder.transform().TransformPoint({25, 29})).Length(), 5.0f);
}

TEST(PhysicsRigidbody, CentreOfMassGravityScaleAndRotationSetDirectly) {
  auto owned = test::ContentScene();
  Scene& scene = *owned;
  GameObject& o = scene.CreateGameObject("Body");
  auto& rb = o.AddComponent<Rigidbody2D>();
  o.AddComponent<BoxCollider2D>().SetSize({2, 1});
  rb.SetCenterOfMass({0.2f, -0.5f});
  rb.SetGravityScale(1.2f);
  // Set after the centre of mass, which must survive it: a new mass may not bring back the centre
  // computed from the box.
  rb.SetMass(3.0f);
  StepFrames(scene, 50);  // 1 s
  EXPECT_NEAR(rb.CenterOfMass().x, 0.2f, 1e-5f);
  EXPECT_NEAR(rb.CenterOfMass().y, -0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(rb.Mass(), 3.0f);
  EXPECT_NEAR(rb.Velocity().y, -1.2f * 9.81f, 0.05f);
  rb.SetAngularVelocity(90);
  rb.SetRotation(30);
  // Read with no step in between, so SetRotation has to write the transform straight away.
  EXPECT_FLOAT_EQ(o.transform().Rotation(), 30.0f);
  EXPECT_NEAR(rb.AngularVelocity(), 90.0f, 1e-3f);  // kept
  StepFrames(scene, 1);
  EXPECT_NEAR(o.transform().Rotation(), 30.0f + 90.0f * 0.02f, 0.01f);
  // Moving the object by the game moves the body.
  o.transform().SetPosition({10, 0, 0});
  StepFrames(scene, 1);
  EXPECT_NEAR(rb.Position().x, 10.0f, 0.01f);
}

TEST(PhysicsMaterial, ReplacingTheSharedMaterialAffectsOngoingContacts) {
  auto owned = test::ContentScene();
  Scene& scene = *owned;
  GameObject& slope = scene.CreateGameObject("Slope");
  slope.transform().SetRotation(20);
  slope.AddComponent<BoxCollider2D>().SetSize({40, 1});
  GameObject& crate = scene.CreateGameObject("Crate");
  crate.transform().SetRotation(20);
  // The slope's surface lies 0.5 m from its centre, and so does the crate's underside from its
  // own. One metre along the slope's normal is (-0.342, 0.940); the extra 0.02 in y leaves a small
  // gap instead of an overlap.
  crate.transform().SetPosition({-0.342f, 0.96f, 0});
  auto& rb = crate.AddComponent<Rigidbody2D>();
  crate.AddComponent<BoxCollider2D>().SetSize({1, 1});
  auto grip = PhysicsMaterial2D::Make(1.0f, 0.0f);
  slope.GetComponent<BoxCollider2D>()->SetSharedMaterial(PhysicsMaterial2D::Make(1.0f, 0.0f));
  rb.SetSharedMaterial(grip);
  StepFrames(scene, 100);
  EXPECT_LT(rb.Velocity().Length(), 0.05f);  // tan(20 deg) < 1: it sticks
  // Box2D mixes friction as sqrt(a * b), here sqrt(1 * 0) = 0, and stores it in each contact. The
  // swap must therefore refresh contacts that already exist, and move a crate that may have gone
  // to sleep.
  rb.SetSharedMaterial(PhysicsMaterial2D::Make(0.0f, 0.0f));
  StepFrames(scene, 50);
  // Without friction the crate gains 9.81 * sin(20 deg) = 3.4 m/s in the second that follows.
  EXPECT_GT(rb.Velocity().Length(), 2.0f);  // ice: it slides
}

TEST(PhysicsLimits, ValuesBox2DWouldRejectAreRefusedAndTheSceneKeepsStepping) {
  // Each of these once aborted the process in a Box2D assert or spun its broad phase for minutes.
  auto owned = test::ContentScene();
  Scene& scene = *owned;
  Ground(scene);
  // 1e30 is a finite float, so testing for infinity or NaN alone would let this position through.
  GameObject& far = Ball(scene, {1e30f, 5}, 0.5f, "Far");
  GameObject& huge = scene.CreateGameObject("Huge");
  huge.AddComponent<Rigidbody2D>();
  huge.AddComponent<BoxCollider2D>().SetSize({1e30f, 1e30f});
  GameObject& ball = Ball(scene, {0, 5});
  auto& rb = *ball.GetComponent<Rigidbody2D>();
  rb.SetMass(-3.0f);
  rb.SetMass(std::numeric_limits<float>::infinity());
  rb.AddForce({std::numeric_limits<float>::quiet_NaN(), 0});
  rb.SetCenterOfMass({1e30f, 0});
  StepFrames(scene, 50);
  // The component stays on its object with a null Body(), a state that code using Body() has to
  // expect.
  EXPECT_EQ(far.GetComponent<Rigidbody2D>()->Body(), nullptr);  // never made
  EXPECT_GT(rb.Mass(), 0.0f);
  EXPECT_TRUE(std::isfinite(rb.Position().x));
  // The ball needs about 48 of the 50 steps to land, so the limit leaves room above its resting
  // height of 0.5.
  EXPECT_LT(rb.Position().y, 1.0f);  // fell onto the ground as a normal ball
  // The game moving a body out of the world leaves the body where it was.
  ball.transform().SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
  StepFrames(scene, 2);
  // Looks at the Box2D body itself, because the transform has just been given the infinite x.
  EXPECT_TRUE(std::isfinite(rb.Body()->GetPosition().x));
}

TEST(PhysicsWheelJoint, SuspensionFrequencyAndDampingBecomeBox2DStiffness) {
  auto owned = test::ContentScene();
  Scene& scene = *owned;
  GameObject& body = scene.CreateGameObject("Body");
  auto& rbA = body.AddComponent<Rigidbody2D>();
  rbA.SetMass(20);
  GameObject& wheel = scene.CreateGameObject("Wheel");
  wheel.transform().SetPosition({1, -1, 0});
  auto& rbB = wheel.AddComponent<Rigidbody2D>();
  rbB.SetMass(5);
  wheel.AddComponent<CircleCollider2D>();
  auto& joint = body.AddComponent<WheelJoint2D>();
  joint.SetConnectedBody(&rbB);
  joint.SetAnchor({1, -1});
  joint.SetSuspension({4.0f, 0.7f, 90.0f});
  StepFrames(scene, 1);
  auto* j = static_cast<b2WheelJoint*>(joint.Joint());
  ASSERT_NE(j, nullptr);
  float k = 0, d = 0;
  b2LinearStiffness(k, d, 4.0f, 0.7f, rbA.Body(), rbB.Body());
  EXPECT_FLOAT_EQ(j->GetStiffness(), k);
  EXPECT_FLOAT_EQ(j->GetDamping(), d);
  // The third suspension value is the axis angle in degrees: 90 gives (0, 1), and the 60 used
  // below gives (0.5, 0.866).
  EXPECT_NEAR(j->GetLocalAxisA().y, 1.0f, 1e-6f);
  joint.SetMotor({-360.0f, 50.0f});
  joint.SetUseMotor(true);
  // No step has run since SetMotor, so motor changes go straight to the live joint instead of
  // waiting for a remake.
  EXPECT_NEAR(j->GetMotorSpeed(), -2.0f * 3.14159265f, 1e-4f);  // degrees in, radians inside
  EXPECT_TRUE(j->IsMotorEnabled());
  // A new axis remakes the joint, keeping the motor.
  joint.SetSuspension({4.0f, 0.7f, 60.0f});
  StepFrames(scene, 1);
  // The old pointer refers to the joint that was replaced, so it must be fetched again before use.
  j = static_cast<b2WheelJoint*>(joint.Joint());
  EXPECT_NEAR(j->GetLocalAxisA().x, 0.5f, 1e-5f);
  EXPECT_TRUE(j->IsMotorEnabled());
}

}  // namespace
}  // namespace engine
