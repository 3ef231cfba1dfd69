// What a run pays and what ends it, on the real play scenes driven headless: pickups, hazards,
// bonus banners and their payment, distance bands, the end-of-run update and the saved profile.
#include <gtest/gtest.h>

#include "support/saved_profile.h"
#include "support/scratch_dir.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "profile/game_data.h"
#include "run/air_wall.h"
#include "run/game_over_panel.h"
#include "run/game_play.h"
#include "run/head.h"
#include "run/items.h"
#include "run/measure.h"
#include "run/my_car_controller.h"
#include "run/obstacle.h"
#include "run/reward_banners.h"
#include "run/stick_collision.h"
#include "scenario_support.h"
#include "tables/number_text.h"

namespace {

run::GamePlay* Play(engine::Scene& s) { return run::GamePlay::Instance(s); }

// The first item of the first course piece whose name starts with `prefix`.
engine::GameObject* Item(engine::Scene& s, const std::string& prefix) {
  engine::GameObject* items = s.Find("items");
  // A prefix test: with start position 0, rfind can match only at index 0, so "Coin" also accepts
  // a longer name that begins with it. With no "items" object the loop condition is false at once
  // and the result is null.
  for (std::size_t i = 0; items && i < items->ChildCount(); ++i)
    if (items->Child(i)->Name().rfind(prefix, 0) == 0) return items->Child(i);
  return nullptr;
}

// Puts a pickup or patch where the vehicle's body is (its trigger then reports the body).
void MoveToCar(engine::Scene& s, engine::GameObject& item, engine::Vec2 offset = {}) {
  // The position is read once, at the moment of the call. The item does not follow the vehicle
  // afterwards, so callers move it in the same frame in which they start timing. The offset is in
  // world units; hazard patches use -1.2 in y to lie lower than the body.
  const engine::Vec3 b = s.Find("Body")->transform().Position();
  item.transform().SetPosition({b.x + offset.x, b.y + offset.y, 0});
}

// Moves every body of the spawned vehicle by `by`, keeping velocities.
void MoveVehicle(engine::Scene& s, engine::Vec2 by) {
  // Starts from the parent of "Body" so that the sibling bodies are found too. Shifting each by
  // the same vector keeps their distances to one another, so the move itself puts no strain
  // between them.
  engine::GameObject* body = s.Find("Body");
  for (engine::Rigidbody2D* rb : body->Parent()->GetComponentsInChildren<engine::Rigidbody2D>(true))
    rb->SetPosition(rb->Position() + by);
}

// A contact of the vehicle body against `receiver`, as the physics layer reports it.
engine::Collision2D BodyContact(engine::Scene& s, engine::Collider2D* own, engine::Vec2 relative = {}) {
  // The sides are seen from the receiver: `collider` is the vehicle that touched it and
  // `otherCollider` is the receiver's own. Without a `relative` argument the contact has zero
  // speed, which stands for resting rather than knocking.
  engine::Collision2D c;
  c.collider = s.Find("Body")->GetComponent<engine::Collider2D>();
  c.otherCollider = own;
  c.relativeVelocity = relative;
  c.contactCount = 1;
  return c;
}

// Holds the game context that the tests and the simulated run share. GoogleTest builds a new
// fixture for each test, so changes to the profile do not carry over from one case to the next.
class RunRewards : public ::testing::Test {
 protected:
  // Runs before the test body, so what a test then writes into playerData (starting coins, doubled
  // awards, records) is already in place when Drive starts the scene.
  void SetUp() override { run::PrepareRunProfile(game, ScenarioOptions(1, 0, "idle", 1)); }

  int Gold() { return game.gameData.playerData->goldcoin; }

  // A run of `seconds` on `scene` with `pilot`; `step(scene, t)` is called after every frame with
  // the game time since the start.
  run::HeadlessResult Drive(int scene, const char* pilot, double seconds,
                            std::function<void(engine::Scene&, double)> step,
                            std::function<void(engine::Scene&)> start = {}) {
    // Passes the fixture's own context to the run, which lets Gold() read the live profile from
    // inside a frame callback. `step` is captured by reference; that holds because the run
    // finishes before this function returns.
    auto o = ScenarioOptions(scene, 0, pilot, seconds);
    o.onStart = std::move(start);
    o.onFrame = [&](engine::Scene& s) { step(s, s.time().GameTime()); };
    return app::RunHeadless(o, game);
  }

  game::GameContext game;
};

// `num` is the amount written on the item before its set-up, and `paid` is what must arrive in the
// profile and the run's record. They differ only where doubling applies.
struct PickupCase {
  bool doubled;
  run::Items::Type type;
  int num;
  int paid;
};

class Pickups : public RunRewards, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(Pickups, EnterTheProfileAtOnceAndCountInTheRecord) {
  const PickupCase c = GetParam();
  game.gameData.playerData->double_award = c.doubled;
  game.gameData.playerData->goldcoin = 100;
  game.gameData.playerData->diamond = 10;
  // A handle that turns empty when its object is destroyed. It can therefore be tested later to
  // see whether the item is gone, where a plain pointer would dangle.
  engine::Ref<engine::GameObject> item;
  int goldAfter = -1, gemsAfter = -1, goldTwoSecondsLater = -1;
  bool goneAfterRise = false;
  std::string valuePicture;
  double movedAt = -1;
  const auto r = Drive(
      1, "idle", 4,
      [&](engine::Scene& s, double t) {
        // The steps are ordered by values that start at -1 and are set once. Returning right after
        // the move leaves the simulation time to report the overlap before anything is read.
        if (movedAt < 0 && t > 1.0) {
          MoveToCar(s, *item);
          movedAt = t;
          return;
        }
        // Two frames later the trigger has fired and the profile already has the amount.
        if (movedAt > 0 && goldAfter < 0 && t > movedAt + 2.5 / 60) {
          // The half frame in 2.5 / 60 keeps the limit between two frames of a 60 Hz clock, so
          // rounding in the time cannot shift which frame takes the reading.
          goldAfter = Gold();
          gemsAfter = game.gameData.playerData->diamond;
        }
        if (movedAt > 0 && goldTwoSecondsLater < 0 && t > movedAt + 2) {
          // Two seconds on, the vehicle has stood at the pickup's place the whole time. A second
          // payment of the same item would show as a difference from goldAfter.
          goldTwoSecondsLater = Gold();
          goneAfterRise = !item;
        }
      },
      [&](engine::Scene& s) {
        const char* name = c.type == run::Items::Type::Diamond ? "Diamond" : "Coin";
        item = Item(s, name);
        ASSERT_TRUE(item);
        item->GetComponent<run::Items>()->num = c.num;  // before the set-up doubles it
      });
  ASSERT_TRUE(r.ok) << r.error;
  // Each currency is checked together with the other one, which must keep its starting value: a
  // gem leaves the 100 coins alone and a coin leaves the 10 gems alone.
  if (c.type == run::Items::Type::Diamond) {
    EXPECT_EQ(gemsAfter, 10 + c.paid);
    EXPECT_EQ(r.racingData.diamond, c.paid);
    EXPECT_EQ(goldAfter, 100);
  } else {
    EXPECT_EQ(goldAfter, 100 + c.paid);
    EXPECT_EQ(r.racingData.gold, c.paid);
    EXPECT_EQ(gemsAfter, 10);
  }
  EXPECT_EQ(goldTwoSecondsLater, goldAfter) << "taken once";
  EXPECT_TRUE(goneAfterRise) << "the taken item is gone after its rise";
}

// With doubling on, coins of 5, 25, 100 and 500 pay twice their number, so 25 gives 50. A coin of
// 7 still pays 7 and a gem item of 2 still pays 2, so doubling covers neither other coin amounts
// nor gems.
INSTANTIATE_TEST_SUITE_P(Run, Pickups,
                         ::testing::Values(PickupCase{false, run::Items::Type::Coin, 5, 5},
                                           PickupCase{false, run::Items::Type::Coin, 500, 500},
                                           PickupCase{true, run::Items::Type::Coin, 5, 10},
                                           PickupCase{true, run::Items::Type::Coin, 25, 50},
                                           PickupCase{true, run::Items::Type::Coin, 100, 200},
                                           PickupCase{true, run::Items::Type::Coin, 500, 1000},
                                           PickupCase{true, run::Items::Type::Coin, 7, 7},
                                           PickupCase{true, run::Items::Type::Diamond, 2, 2}),
                         [](const ::testing::TestParamInfo<PickupCase>& i) {
                           // GoogleTest needs a distinct name for each case, made of letters,
                           // digits and underscores. The doubled coin of 25 becomes
                           // "doubled_coin25", and the prefix keeps it apart from a plain coin of
                           // the same number.
                           return std::string(i.param.doubled ? "doubled_" : "plain_") +
                                  (i.param.type == run::Items::Type::Diamond ? "gem" : "coin") +
                                  std::to_string(i.param.num);
                         });

TEST_F(RunRewards, DoubledCoinShowsItsValuePicture) {
  game.gameData.playerData->double_award = true;
  std::string face25, value25, value7;
  auto o = ScenarioOptions(1, 0, "idle", 0.1);
  o.onStart = [&](engine::Scene& s) {
    engine::GameObject* items = s.Find("items");
    int seen = 0;
    // Sets the first two coins before their set-up runs. The post-increment makes the first one 25
    // and the second 7, and the loop stops there, so the frame callback can find the same two by
    // counting in the same order.
    for (std::size_t i = 0; i < items->ChildCount() && seen < 2; ++i)
      if (items->Child(i)->Name() == "Coin") items->Child(i)->GetComponent<run::Items>()->num = seen++ == 0 ? 25 : 7;
  };
  o.onFrame = [&](engine::Scene& s) {
    // The pictures are read in the first frame only; once the first coin's value is known, later
    // frames return here.
    if (!value25.empty()) return;
    engine::GameObject* items = s.Find("items");
    int seen = 0;
    for (std::size_t i = 0; i < items->ChildCount() && seen < 2; ++i) {
      engine::GameObject* coin = items->Child(i);
      if (coin->Name() != "Coin") continue;
      // Child 0 of a coin carries its face and child 1 its value picture, so this depends on the
      // order of the children in the scene.
      const std::string v = coin->Child(1)->GetComponent<engine::SpriteRenderer>()->sprite;
      if (seen == 0) {
        face25 = coin->Child(0)->GetComponent<engine::SpriteRenderer>()->sprite;
        value25 = v;
      } else {
        value7 = v;
      }
      ++seen;
    }
  };
  ASSERT_TRUE(app::RunHeadless(o, game).ok);
  EXPECT_EQ(face25, "art/items/coin_double");
  EXPECT_EQ(value25, "art/items/coin_value_50");
  EXPECT_NE(value7, "art/items/coin_value_50");
  // Only the prefix is checked for the coin of 7, because which value picture it had to begin with
  // is a matter of the scene and not of the doubling.
  EXPECT_EQ(value7.rfind("art/items/coin_value_", 0), 0u) << "a coin of 7 keeps its picture";
}

TEST_F(RunRewards, FuelCanFillsTheTankAndCountsOnce) {
  engine::Ref<engine::GameObject> can;
  float before = -1, after = -1, full = 0;
  const auto r = Drive(
      1, "idle", 8,
      [&](engine::Scene& s, double t) {
        run::GamePlay* p = Play(s);
        if (before < 0 && t > 1.2) {
          // Drained by hand so that a refill is plain to see: the level must jump from 3 to the
          // full tank. The full value is taken from the controller rather than written into the
          // test.
          p->fuel = 3;  // nearly empty
          before = p->fuel;
          full = p->carController->fuelTime;
          MoveToCar(s, *can);
        } else if (before >= 0 && after < 0 && t > 1.3) {
          after = p->fuel;
        }
      },
      [&](engine::Scene& s) { can = Item(s, "Fuel"); });
  ASSERT_TRUE(r.ok) << r.error;
  // The tolerance covers the fuel burnt between the refill and the reading. Those lie about 0.1 s
  // apart, and the normal burn is about one unit a second.
  EXPECT_NEAR(after, full, 0.2f);
  // The vehicle stays at the can's place for the rest of the run, so a can that counted again
  // would give more than 1.
  EXPECT_EQ(r.racingData.fuel, 1);
}

TEST_F(RunRewards, NextFuelCanIsAnnouncedWithin100Units) {
  engine::Ref<engine::GameObject> can;
  std::string far, near, behind;
  const auto r = Drive(
      1, "idle", 3,
      [&](engine::Scene& s, double t) {
        run::GamePlay* p = Play(s);
        const engine::Vec3 b = s.Find("Body")->transform().Position();
        if (t > 1.0 && far.empty()) {
          // The added "|" makes the stored text non-empty even when nothing is announced. Without
          // it `far` would stay empty, this branch would run again in each frame and the later
          // steps would never be reached.
          far = p->FuelCanText() + "|";  // the first can is some 260 units ahead
          // Raised 30 units so that the vehicle cannot touch and take the can. Only the horizontal
          // distance is meant to matter: 98 units at half a metre each are the 49 m expected
          // below.
          can->transform().SetPosition({b.x + 98, b.y + 30, 0});
        } else if (t > 1.1 && near.empty()) {
          near = p->FuelCanText();
          can->transform().SetPosition({b.x - 5, b.y + 30, 0});
        } else if (t > 1.2 && behind.empty()) {
          behind = p->FuelCanText() + "|";
        }
      },
      [&](engine::Scene& s) { can = Item(s, "Fuel"); });
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(far, "|") << "100 units or more ahead: not announced";
  EXPECT_EQ(near, "49m") << "98 units ahead, half a unit per metre";
  EXPECT_EQ(behind, "|") << "cans behind are ignored";
}

TEST_F(RunRewards, TombstoneHitTwiceCountsOnceAndGoesOtherObstaclesUncounted) {
  engine::Ref<engine::GameObject> tomb, crate;
  bool hit = false, colliderOffAt3 = false, colliderOnAt1 = false, goneAt5 = false;
  const auto r = Drive(1, "idle", 8, [&](engine::Scene& s, double t) {
    if (!hit && t > 1) {
      hit = true;
      tomb = Item(s, "Tombstone");
      crate = Item(s, "Crate");
      // Both obstacles get the same double contact in the same frame, so the record has to tell
      // them apart: two hits on the tombstone and two on the crate must together give a hitTomb of
      // 1.
      for (engine::GameObject* o : {tomb.Get(), crate.Get()}) {
        auto* obstacle = o->GetComponent<run::Obstacle>();
        auto* own = o->GetComponent<engine::Collider2D>();
        obstacle->OnCollisionEnter2D(BodyContact(s, own));
        obstacle->OnCollisionEnter2D(BodyContact(s, own));
      }
    }
    // The hit falls just after t = 1, so this window lies 1 to 1.5 s after it, as the variable's
    // name says. The next two windows look 3 s and just over 5 s after it. Each flag starts as
    // false, so a window in which the object is already missing fails the test.
    if (hit && tomb && t > 2 && t < 2.5) colliderOnAt1 = tomb->GetComponent<engine::Collider2D>()->Enabled();
    if (hit && tomb && t > 4 && t < 4.5) colliderOffAt3 = !tomb->GetComponent<engine::Collider2D>()->Enabled();
    if (hit && t > 6.2 && t < 6.5) goneAt5 = !tomb && !crate;
  });
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.racingData.hitTomb, 1);
  EXPECT_TRUE(colliderOnAt1);
  EXPECT_TRUE(colliderOffAt3) << "collider off 2 s after the hit";
  EXPECT_TRUE(goneAt5) << "both gone 5 s after the hit";
}

struct TreeCase {
  int segment;  // whose joint breaks
  int counted;
};
class Trees : public RunRewards, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(Trees, BrokenAtTheBaseCountsHigherUpLosesOnlyTheTop) {
  const TreeCase c = GetParam();
  engine::Ref<engine::GameObject> tree;
  // Handles to the segments are taken before the break. They stay usable when the tree object
  // itself is destroyed, so the later check can still ask each one whether it survived.
  std::vector<engine::Ref<engine::GameObject>> segments;
  bool broke = false, looked = false;
  int hitTreeRightAfter = -1;
  std::vector<bool> lostAfter;
  bool treeLost = false;
  const auto r = Drive(1, "idle", 6, [&](engine::Scene& s, double t) {
    if (!broke && t > 1) {
      broke = true;
      tree = Item(s, "Tree");
      for (std::size_t i = 0; i < tree->ChildCount(); ++i) segments.emplace_back(tree->Child(i));
      // A joint whose strength is gone breaks under the weight it holds at the next step.
      segments[static_cast<std::size_t>(c.segment)]->GetComponent<engine::FixedJoint2D>()->SetBreakForce(1e-4f);
    } else if (broke && hitTreeRightAfter < 0 && t > 1.2) {
      // Read shortly after the break, well before the pieces are removed, to show that the tree
      // counts when its joint breaks and not when it disappears. The same number is compared again
      // at the end of the run to catch a second count.
      hitTreeRightAfter = Play(s)->racingData.hitTree;
    } else if (broke && !looked && t > 4.5) {
      looked = true;
      for (const auto& seg : segments) lostAfter.push_back(!seg);
      treeLost = !tree;
    }
  });
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(hitTreeRightAfter, c.counted);
  EXPECT_EQ(r.racingData.hitTree, c.counted);
  ASSERT_EQ(lostAfter.size(), segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    // A break that counts takes the whole tree: with segment 1, segment 0 below it goes as well. A
    // break at segment 2 does not count, so segments 0 and 1 stay while 2 and those above it are
    // lost.
    const bool lost = static_cast<int>(i) >= c.segment || c.counted;
    EXPECT_EQ(lostAfter[i], lost) << "segment " << i << " 3.5 s after the break";
  }
  EXPECT_EQ(treeLost, c.counted == 1);
}

INSTANTIATE_TEST_SUITE_P(Run, Trees, ::testing::Values(TreeCase{0, 1}, TreeCase{1, 1}, TreeCase{2, 0}),
                         [](const ::testing::TestParamInfo<TreeCase>& i) {
                           return "segment" + std::to_string(i.param.segment);
                         });

TEST_F(RunRewards, HardHeadKnockEndsTheRunAtOnceSoftOneDoesNothing) {
  run::Head* head = nullptr;
  bool softDone = false, hardDone = false;
  double hardAt = -1, resultsAt = -1;
  // Starts as true so that the test fails if the soft knock is never carried out.
  bool overAfterSoft = true;
  float fuelAtHard = 0;
  const auto r = Drive(1, "idle", 12, [&](engine::Scene& s, double t) {
    run::GamePlay* p = Play(s);
    if (!head) head = s.Find("head")->GetComponent<run::Head>();
    if (!softDone && t > 1) {
      softDone = true;
      // 4.9 and 5.1 lie just on either side of the strength that ends a run, so the pair pins the
      // limit near 5. The soft knock comes first, because the hard one ends the run.
      head->Hit(4.9f);
      overAfterSoft = p->isGameOver || head->isHit;
    } else if (!hardDone && t > 2) {
      hardDone = true;
      hardAt = t;
      fuelAtHard = p->fuel;
      head->Hit(5.1f);
    }
    if (resultsAt < 0 && p->resultsShown) resultsAt = t;
  });
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(overAfterSoft);
  EXPECT_EQ(r.reason, "head");
  EXPECT_GT(fuelAtHard, 10) << "fuel was left: no glide";
  // A run that ends for lack of fuel glides for 3 s before the 4 s wait, which would make 7 s
  // here. The narrow tolerance around 4 tells the two paths apart.
  EXPECT_NEAR(resultsAt - hardAt, 4.0, 0.1) << "results 4 s after the knock, without the 3 s glide";
}

TEST_F(RunRewards, UpsideDownLandingOnTheHeadEndsTheRun) {
  bool flipped = false;
  const auto r = Drive(1, "idle", 10, [&](engine::Scene& s, double t) {
    // Waits until the vehicle has settled on the ground, then acts once. Turning it again in later
    // frames would keep it from ever landing.
    if (flipped || t < 1.5) return;
    flipped = true;
    engine::GameObject* body = s.Find("Body");
    // With the roof still on, the roof takes the landing; this one has lost it already.
    if (engine::GameObject* roof = body->FindChild("roof")) s.DestroyImmediate(*roof);
    const engine::Vec2 c = body->GetComponent<engine::Rigidbody2D>()->Position();
    // Turn the whole vehicle over about the body and drop it from a few units.
    for (engine::Rigidbody2D* rb : body->Parent()->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
      const engine::Vec2 d = rb->Position() - c;
      // Mirrors each body's offset through the centre, which together with the added 180 degrees
      // is a half turn of the vehicle as one piece. A part at offset (1, -1) ends at (-1, 1) from
      // the raised centre, and the body itself, at offset 0, simply goes up 3.5.
      rb->SetPosition({c.x - d.x, c.y + 3.5f - d.y});
      rb->SetRotation(rb->Rotation() + 180);
      // Speeds are cleared because their directions belong to the old pose; the drop then begins
      // from rest.
      rb->SetVelocity({0, 0});
    }
  });
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.reason, "head");
}

// `knocks` of 0 selects a single lasting contact, and `speed` is then not used. Otherwise it is
// the number of knocks given in one frame, each with the relative speed `speed`.
struct FrameCase {
  const char* how;
  int knocks;
  float speed;
  bool falls;
};
class FrameParts : public RunRewards, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameParts, FallAfterThreeSecondsOfContactOrThreeHardKnocks) {
  const FrameCase c = GetParam();
  engine::Ref<engine::GameObject> part;
  double startedAt = -1, fellAt = -1, detachedAt = -1;
  int layer = -1;
  float gravity = 0;
  const auto r = Drive(1, "idle", 7, [&](engine::Scene& s, double t) {
    // The roof is looked up until it is found and then kept by handle, because after it has come
    // loose it is no longer a child of "Body" and could not be found this way.
    if (!part) {
      part = s.Find("Body")->FindChild("roof");  // on top: nothing else touches it while the car stands
      if (!part) return;
    }
    auto* stick = part->GetComponent<run::StickCollision>();
    if (startedAt < 0 && t > 1) {
      startedAt = t;
      auto* own = part->GetComponent<engine::Collider2D>();
      for (int k = 0; k < c.knocks; ++k) {
        // Each enter is paired with an exit, so no contact stays open that could wear the part
        // down by time. Only the strength and number of the knocks can then make it fall.
        stick->OnCollisionEnter2D(BodyContact(s, own, {c.speed, 0}));
        stick->OnCollisionExit2D(BodyContact(s, own));
      }
      // No exit follows, so the contact counts as lasting from this frame on, although nothing
      // really touches the roof.
      if (c.knocks == 0) stick->OnCollisionEnter2D(BodyContact(s, own));  // resting against something
    }
    if (fellAt < 0 && stick->isFall) fellAt = t;
    if (detachedAt < 0 && part->Parent() == nullptr) {
      detachedAt = t;
      layer = part->Layer();
      // A part without a body of its own leaves `gravity` at 0, which the comparison with 3.0 at
      // the end then reports.
      if (auto* own = part->GetComponent<engine::Rigidbody2D>()) gravity = own->GravityScale();
    }
  });
  ASSERT_TRUE(r.ok) << r.error;
  // The times keep their starting value of -1 when the part neither falls nor comes loose, so a
  // negative number here means that it never happened.
  if (!c.falls) {
    EXPECT_LT(fellAt, 0);
    EXPECT_LT(detachedAt, 0);
    return;
  }
  // Lasting contact begun near t = 1 makes the part fall near t = 4 and come loose half a second
  // later, at about 4.5, well inside the 7 s run. Three hard knocks skip the 3 s and leave only
  // the half second.
  const double wear = c.knocks == 0 ? 3.0 : 0.0;
  EXPECT_NEAR(fellAt - startedAt, wear, 0.1);
  EXPECT_NEAR(detachedAt - fellAt, 0.5, 0.05);
  EXPECT_EQ(layer, run::StickCollision::kBrokenLayer);
  EXPECT_FLOAT_EQ(gravity, 3.0f) << "a loose piece with its own body";
}

// The hard knocks at 11 and the soft ones at 9.9 are equal in number, so the last case shows that
// three contacts alone are not enough without the speed.
INSTANTIATE_TEST_SUITE_P(Run, FrameParts,
                         ::testing::Values(FrameCase{"contact", 0, 0, true}, FrameCase{"knocks", 3, 11, true},
                                           FrameCase{"soft_knocks", 3, 9.9f, false}),
                         [](const ::testing::TestParamInfo<FrameCase>& i) { return std::string(i.param.how); });

TEST_F(RunRewards, ClayDoublesTheBurnWhileInside) {
  engine::Ref<engine::GameObject> clay;
  float f0 = -1, f1 = -1, f2 = -1, f3 = -1, factorInside = 0, factorAfter = 0;
  const auto r = Drive(
      1, "idle", 8,
      [&](engine::Scene& s, double t) {
        run::GamePlay* p = Play(s);
        // The fuel is sampled in four steps. f0 only marks the move; f1 follows 0.2 s later, when
        // the patch has taken effect, so the span from f1 to f2 is spent wholly inside.
        if (f0 < 0 && t > 2) {
          MoveToCar(s, *clay, {0, -1.2f});
          f0 = p->fuel;
        } else if (f0 >= 0 && f1 < 0 && t > 2.2) {
          factorInside = p->fuel_factor;
          f1 = p->fuel;
        } else if (f1 >= 0 && f2 < 0 && t > 4.2) {
          f2 = p->fuel;
          clay->transform().SetPosition({-200, -200, 0});
        } else if (f2 >= 0 && f3 < 0 && t > 6.2) {
          factorAfter = p->fuel_factor;
          f3 = p->fuel;
        }
      },
      [&](engine::Scene& s) { clay = Item(s, "Clay"); });
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FLOAT_EQ(factorInside, 2.0f);
  // At a factor of 2 and about one unit a second, 2 s use 2 x 2 = 4 units. The same span after
  // leaving, from f2 to f3, should use about 2.
  EXPECT_NEAR(f1 - f2, 4.0f, 0.1f) << "2 s inside burn 4 s of fuel";
  EXPECT_FLOAT_EQ(factorAfter, 1.0f);
  // The limit is a little above 2 because f2 is read in the frame that moves the patch away, so
  // the doubled burn may last a moment longer.
  EXPECT_LT(f2 - f3, 2.2f);
}

TEST_F(RunRewards, LavaSparksWhereTouchedAndDoesNoHarm) {
  engine::Ref<engine::GameObject> lava;
  bool sparking = false, stoppedAfter = false, moved = false, looked = false;
  // The starting values are chosen to fail: if the look at t > 2 never happens, the distance is
  // far above 3 and the factor is not 1.
  float sparkToBody = 1e9f, factor = 0;
  const auto r = Drive(
      2, "idle", 5,
      [&](engine::Scene& s, double t) {
        auto* effect = s.Find("Effect")->GetComponent<engine::ParticleSystem>();
        if (!moved && t > 1.2) {
          moved = true;
          MoveToCar(s, *lava, {0, -1.2f});
          // A vehicle at rest sleeps and meets no trigger that comes to it.
          for (auto* rb : s.Find("Body")->Parent()->GetComponentsInChildren<engine::Rigidbody2D>()) rb->WakeUp();
        }
        if (!looked && t > 2) {
          looked = true;
          sparking = effect->IsEmitting();
          const engine::Vec3 e = effect->gameObject().transform().Position();
          sparkToBody = std::abs(e.x - s.Find("Body")->transform().Position().x);
          factor = Play(s)->fuel_factor;
          lava->transform().SetPosition({-300, -300, 0});
        }
        // Written again in each frame after t = 3, so the last frame decides. The lava leaves at
        // about t = 2, which gives the sparks a second to stop.
        if (t > 3) stoppedAfter = !effect->IsEmitting();
      },
      [&](engine::Scene& s) { lava = Item(s, "Lava"); });
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(sparking);
  EXPECT_LT(sparkToBody, 3.0f) << "the sparks follow what touches the lava";
  EXPECT_FLOAT_EQ(factor, 1.0f);
  EXPECT_TRUE(stoppedAfter);
  EXPECT_EQ(r.reason, "time") << "lava does not end the run";
}

TEST_F(RunRewards, RearWallFollowsAndNeverMovesBack) {
  const test_support::ScratchDir scratch("wall-pedals");
  const std::filesystem::path script = scratch / "pedals.csv";
  // Full gas for 25 s, then reverse until the run ends at 45 s, so the vehicle backs towards the
  // wall. The stream is a temporary and closes at the end of this statement, so the file is
  // complete before the run reads it.
  std::ofstream(script) << "time,axis,boost\n0,1,0\n25,-1,0\n";
  float lastWall = -1e9f, minGap = 1e9f;
  bool movedBack = false;
  const std::string pilot = "script:" + script.string();
  const auto r = Drive(1, pilot.c_str(), 45, [&](engine::Scene& s, double) {
    engine::GameObject* wall = s.Find("AirWall");
    engine::GameObject* body = s.Find("Body");
    if (!wall || !body) return;
    const float x = wall->transform().Position().x;
    // The small margin absorbs float rounding; a larger step back is a failure. The first
    // comparison passes because lastWall starts far to the left.
    if (x < lastWall - 1e-4f) movedBack = true;
    lastWall = x;
    minGap = std::min(minGap, body->transform().Position().x - x);
  });
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(movedBack);
  // By the end the vehicle has been reversing for 20 s, so this compares with the furthest point
  // it reached and not with where it is now.
  EXPECT_NEAR(lastWall, r.furthestX - run::AirWall::kBehind, 3.0f) << "the wall follows the furthest point";
  EXPECT_GT(minGap, 0.0f) << "the vehicle stays in front of the wall";
}

TEST_F(RunRewards, AirTimeAndFlipBannersPayOnLanding) {
  run::RewardBanners* banners = nullptr;
  std::string airText, flipText;
  int goldBefore = -1;
  bool lifted = false;
  const auto r = Drive(1, "idle", 12, [&](engine::Scene& s, double t) {
    run::GamePlay* p = Play(s);
    if (!banners) banners = s.Find("Banners")->GetComponent<run::RewardBanners>();
    if (!lifted && t > 1.5) {
      lifted = true;
      goldBefore = Gold();
      // The lift gives the long fall needed for air time, and the spin set in the same frame turns
      // the vehicle over on the way down. The coins are read just before, so the difference at the
      // end covers the whole jump.
      MoveVehicle(s, {0, 45});
      s.Find("Body")->GetComponent<engine::Rigidbody2D>()->SetAngularVelocity(260);
    }
    // The texts are copied while a banner is showing, and the last copy is kept, because the
    // banner may be gone by the time the run ends.
    if (banners->AirShowing()) airText = banners->airText;
    if (banners->FlipShowing()) flipText = banners->flipText;
    (void)p;
  });
  ASSERT_TRUE(r.ok) << r.error;
  const rules::RacingData& d = r.racingData;
  ASSERT_GE(d.airtime, 3) << "a long jump";
  const int steps = static_cast<int>(d.airtime);
  // The expected pay is worked out from the steps in the run's record, not fixed in the test, so
  // small changes in how long the fall lasts do not break it.
  const int air = run::MyCarController::AirReward({50, 100, 150, 200, 500, 1000}, steps);
  const int flips = d.backflip + d.flip;
  ASSERT_GE(flips, 1);
  EXPECT_EQ(airText, std::string(run::GamePlay::kAirTimeLabel) + std::to_string(air));
  EXPECT_EQ(flipText, std::string(d.backflip ? run::GamePlay::kBackFlipLabel : run::GamePlay::kFlipLabel) + " :1000*" +
                          std::to_string(flips));
  // Both banners must be paid, and nothing else: with two flips the difference is the air-time
  // amount plus 2000. The record has to show the same sum as the profile.
  EXPECT_EQ(Gold() - goldBefore, air + 1000 * flips);
  EXPECT_EQ(d.gold, air + 1000 * flips);
}

TEST_F(RunRewards, PendingAirTimeIsPaidWhenTheRunEndsInTheAir) {
  int goldBefore = -1, pendingAtHit = -1;
  bool lifted = false, hit = false;
  const auto r = Drive(1, "idle", 9, [&](engine::Scene& s, double t) {
    run::GamePlay* p = Play(s);
    if (!lifted && t > 1.5) {
      lifted = true;
      goldBefore = Gold();
      MoveVehicle(s, {0, 70});
    }
    // Two air-time steps shown (2 s in the air), then a head knock before the landing.
    if (lifted && !hit && p->carController->airtime >= 2.05f) {
      hit = true;
      // Read before the knock, because the end of the run is what pays the pending amount. Gold
      // and the record are then compared with the same 150.
      pendingAtHit = p->airtimerewardcoin;
      s.Find("head")->GetComponent<run::Head>()->Hit(50);
    }
  });
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_TRUE(hit);
  EXPECT_EQ(pendingAtHit, 150);
  EXPECT_EQ(Gold() - goldBefore, 150);
  EXPECT_EQ(r.racingData.gold, 150);
  EXPECT_EQ(r.racingData.jump, 0) << "no landing";
}

struct BandCase {
  const char* name;
  int best;
  bool challenge;
};
class Bands : public RunRewards, public ::testing::WithParamInterface<BandCase> {};

TEST_P(Bands, EachNewBandBeyondTheRecordPaysOnce) {
  const BandCase c = GetParam();
  profile::GameData& data = game.gameData;
  // Sets the old record of the first map, which decides where the paying bands begin. It has to be
  // written before the run starts.
  data.playerData->achieveData.map_dis[0] = c.best;
  data.IsChallenge = c.challenge;
  data.playerData->dailytask.jl_map_id = 0;
  data.playerData->dailytask.jl_dis = 1000;
  run::Measure* ruler = nullptr;
  run::RewardBanners* banners = nullptr;
  float last = 0;
  bool countedBack = false, staleRecord = false;
  std::string firstFlag, crownSeen;
  std::vector<std::string> messages;
  const auto r = Drive(1, "balance", 110, [&](engine::Scene& s, double) {
    if (!ruler) {
      ruler = s.Find("Ruler")->GetComponent<run::Measure>();
      banners = s.Find("Banners")->GetComponent<run::RewardBanners>();
      // Taken in the first frame, before the vehicle has passed any flag, so it is the flag the
      // run starts with.
      firstFlag = ruler->flagText;
    }
    if (ruler->distance < last) countedBack = true;
    last = ruler->distance;
    // The ruler keeps its texts between frames; they still follow every metre.
    if (ruler->recordText != run::Measure::MetreText(game.numbers, std::llround(ruler->distance))) staleRecord = true;
    if (!ruler->crownText.empty()) crownSeen = ruler->crownText;
    // Stores a message only when it differs from the last one, so a banner shown for many frames
    // takes one entry and the list stays short over a 110 s run.
    if (messages.empty() || messages.back() != banners->recordMessage) messages.push_back(banners->recordMessage);
  });
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(countedBack);
  EXPECT_FALSE(staleRecord);
  const int reached = static_cast<int>(last) / 200;
  ASSERT_GE(reached, 3) << "the run goes beyond 600 m";
  if (c.challenge) {
    // A challenge run shows its target of 1000 m from the daily task as the flag, and neither pays
    // for bands nor shows a crown.
    EXPECT_EQ(firstFlag, "1,000m");
    EXPECT_EQ(r.racingData.roadreward, 0);
    EXPECT_TRUE(crownSeen.empty());
    return;
  }
  int expected = 0;
  // Bands are 200 m long and band b pays b x 5000. With a best of 450, 450 / 200 is 2, so paying
  // begins with band 3: reaching 800 m gives 15000 + 20000 = 35000. With a best of 0, reaching 600
  // m gives 5000 + 10000 + 15000 = 30000.
  for (int b = c.best / 200 + 1; b <= reached; ++b) expected += b * 5000;
  EXPECT_EQ(r.racingData.roadreward, expected);
  EXPECT_EQ(firstFlag, run::Measure::MetreText(tables::NumberText(), (c.best / 200 + 1) * 200));
  const int firstBand = c.best / 200 + 1;
  const std::string banner =
      "等级:" + std::to_string(firstBand) + "范围:+" + tables::NumberText().FormatN0(firstBand * 5000);
  EXPECT_NE(std::find(messages.begin(), messages.end(), banner), messages.end()) << banner;
  EXPECT_FALSE(crownSeen.empty());
}

INSTANTIATE_TEST_SUITE_P(Run, Bands,
                         ::testing::Values(BandCase{"best450", 450, false}, BandCase{"best0", 0, false},
                                           BandCase{"challenge", 0, true}),
                         [](const ::testing::TestParamInfo<BandCase>& i) { return std::string(i.param.name); });

using test_support::ReadProfile;

TEST_F(RunRewards, RunEndedTwiceDuringTheGlideUpdatesTheProfileOnce) {
  const test_support::ScratchDir dir("end-once");
  auto o = ScenarioOptions(1, 0, "balance", 0);
  o.dataDir = dir.path();
  o.limitSeconds = 200;
  // Without items there is no can to refill the tank, so the fuel is sure to run out and the glide
  // begins.
  o.onStart = [](engine::Scene& s) {
    engine::GameObject* items = s.Find("items");
    while (items->ChildCount() > 0) s.DestroyImmediate(*items->Child(0));
  };
  bool again = false;
  o.onFrame = [&](engine::Scene& s) {
    run::GamePlay* p = Play(s);
    // Gliding: the fuel is out, the run not yet over. A head knock and the stuck timer end it again.
    if (!again && p && p->isGameOver && p->endReason == run::GamePlay::EndReason::None && p->fuel <= 0) {
      again = true;
      // The knock comes first and the stuck ending right after it in the same frame. The run must
      // keep the first reason, "head", and ignore the second.
      s.Find("head")->GetComponent<run::Head>()->Hit(50);
      p->GameOver(run::GamePlay::EndReason::Stuck);
    }
  };
  const run::HeadlessResult r = app::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_TRUE(again);
  EXPECT_EQ(r.reason, "head");
  const nlohmann::json saved = ReadProfile(dir.path());
  ASSERT_TRUE(saved.is_object());
  // The daily and lifetime totals must equal this one run's record. If the update ran twice, a
  // distance of 300 m would be saved as 600.
  EXPECT_EQ(saved["dailydata"]["gold"].get<int>(), r.racingData.gold);
  EXPECT_EQ(saved["dailydata"]["distance"].get<int>(), static_cast<int>(r.racingData.distance));
  EXPECT_EQ(saved["achieveData"]["distance"].get<int>(), static_cast<int>(r.racingData.distance));
  EXPECT_EQ(saved["dailydata"]["fuel"].get<int>(), r.racingData.fuel);
}

class DoneRun : public RunRewards, public ::testing::WithParamInterface<int> {};

// A balance run of up to 120 simulated seconds: it collects coins and fuel, and the report agrees with
// the saved profile on the coins, the distance, the best distances and today's statistics.
TEST_P(DoneRun, ReportAndSavedProfileAgree) {
  const int scene = GetParam();
  const test_support::ScratchDir dir("done-" + std::to_string(scene));
  auto o = ScenarioOptions(scene, 0, "balance", 120);
  o.dataDir = dir.path();
  int coinsPicked = 0;
  // These pointers serve only to recognise items already counted. They are compared but never
  // followed, since a taken item is destroyed soon after.
  std::vector<const run::Items*> seen;
  o.onFrame = [&](engine::Scene& s) {
    // A taken item lives 1.1 s more: looking every half second finds each one.
    if (s.time().FrameCount() % 30 != 0) return;
    for (run::Items* item : s.FindObjectsOfType<run::Items>())
      if (item->Taken() && item->type == run::Items::Type::Coin &&
          std::find(seen.begin(), seen.end(), item) == seen.end()) {
        seen.push_back(item);
        ++coinsPicked;
      }
  };
  const run::HeadlessResult r = app::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  const nlohmann::json report = run::ReportJson(r);
  std::printf("scene %d report: %s\n", scene, report.dump().c_str());
  // The tutorial course's cans stop early, so its run ends by fuel within the two minutes.
  EXPECT_EQ(r.reason, scene == 16 ? "fuel" : "time");
  EXPECT_TRUE(r.handedOver);
  EXPECT_GT(r.racingData.fuel, 0) << "fuel cans reached";
  EXPECT_GT(coinsPicked, 0) << "coins picked up";
  const nlohmann::json saved = ReadProfile(dir.path());
  ASSERT_TRUE(saved.is_object()) << "Data.json saved";
  const nlohmann::json& p = report["profile"];
  // The map index is one less than the scene number: scenes 1, 2 and 3 are maps 0, 1 and 2, and
  // scene 16 is map 15.
  const int map = scene == 16 ? 15 : scene - 1;
  EXPECT_EQ(p["map"].get<int>(), map);
  EXPECT_EQ(saved["goldcoin"], p["goldcoin"]);
  // A fresh profile's first run is the tutorial run: its results add the tutorial bonus, which the
  // record's statistics leave out.
  EXPECT_EQ(saved["goldcoin"].get<int>(), r.racingData.gold + run::GameOverPanel::kTutorialBonus)
      << "a fresh profile holds the run's coins and the tutorial bonus";
  EXPECT_EQ(saved["diamond"].get<int>(), r.racingData.diamond);
  // The record keeps the distance as a fraction while the profile stores whole metres, so it is
  // cut down here before the comparisons.
  const int metres = static_cast<int>(r.racingData.distance);
  EXPECT_GT(metres, 500);
  EXPECT_EQ(saved["achieveData"]["map_dis"][map].get<int>(), metres);
  EXPECT_EQ(p["mapBest"].get<int>(), metres);
  // The list holds 30 entries for each map, and this run's is the first of its map: map 2 starts
  // at index 60. The report's carMapBest must show the same value.
  EXPECT_EQ(saved["gaofen"][map * 30].get<int>(), metres);
  EXPECT_EQ(p["carMapBest"].get<int>(), metres);
  // Compares the saved file with the report key by key. The checks after it tie the report to the
  // run's record, so an error made alike in both places is still caught.
  for (const char* k : {"fuel", "diamond", "gold", "flip", "backflip", "distance", "jump", "hitTree", "hitTomb"})
    EXPECT_EQ(saved["dailydata"][k], p["today"][k]) << k;
  EXPECT_EQ(p["today"]["gold"].get<int>(), r.racingData.gold);
  EXPECT_EQ(p["today"]["distance"].get<int>(), metres);
  EXPECT_EQ(p["today"]["fuel"].get<int>(), r.racingData.fuel);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, DoneRun, ::testing::Values(16, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return "scene" + std::to_string(i.param); });

}  // namespace
