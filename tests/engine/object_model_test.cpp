/*
 * Checks the scene's object model by building small trees, running frames by hand and comparing
 * what happened with an exact record. Probe components write their hooks to a log owned by the
 * test, so a wrong order, a missing call or an extra one fails the comparison. Activation hooks
 * fire at once, Start and the updates wait for a frame phase, and destruction waits for
 * RunEndOfFrame. Ref handles show whether a target is still alive, and copied Linker components
 * show where references point after a copy. Later tests check the per-type component lists and the
 * version numbers that tell callers when to read them again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
namespace {

// Records every hook it receives into a shared log, tagged with its label.
class Probe : public ComponentT<Probe> {
 public:
  // The log is borrowed, not owned. Tests declare it before the scene, so it is destroyed after
  // the scene and its probes. Without a log the probe stays silent, which suits tests that need
  // just a component to find or count.
  Probe(std::vector<std::string>* log = nullptr, std::string label = "p") : log_(log), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    // Runs after the note, so the log holds the Update even when the callback asks for this
    // object's destruction.
    if (on_update) on_update(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override {
    Note("OnDestroy");
    if (on_destroy) on_destroy(*this);
  }
  // Callbacks let a test change the scene from inside a hook, while the scene is in the middle of
  // a phase or a destruction flush. They capture test locals by reference, so those must still
  // exist when a hook fires.
  std::function<void(Probe&)> on_update;
  std::function<void(Probe&)> on_destroy;

 private:
  void Note(const char* what) {
    if (log_) log_->push_back(label_ + ":" + what);
  }
  std::vector<std::string>* log_;
  std::string label_;
};

// Holds references the way game components do: to a child, to itself and to an outside object.
class Linker : public ComponentT<Linker> {
 public:
  Ref<GameObject> child;
  Ref<Probe> child_probe;
  Ref<GameObject> outside;
  Ref<Linker> self;
  // References inside a container have to be remapped on a copy just as single fields are.
  std::vector<Ref<GameObject>> many;
};

// Runs one whole frame with exactly one fixed step, which is why the expected logs hold a single
// FixedUpdate per frame. The order matters: the end-of-frame call comes last because it carries
// out the destructions requested during the phases. Game time is not advanced here; a test that
// depends on it calls BeginFrame first.
void Frame(Scene& s) {
  s.RunFixedStep(0.02f);
  s.RunUpdate();
  s.RunLateUpdate();
  s.RunEndOfFrame();
}

TEST(ObjectModel, LifecycleOrderAndActivation) {
  std::vector<std::string> log;
  Scene s;
  GameObject& parent = s.CreateGameObject("parent");
  // Switched off before the child gets its component; on an active parent, Awake and OnEnable
  // would be logged straight away.
  parent.SetActive(false);
  GameObject& child = s.CreateGameObject("child", &parent);
  child.AddComponent<Probe>(&log, "c");
  EXPECT_TRUE(log.empty()) << "no Awake while the parent is inactive";
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child's own switch stays on; it is inactive through its parent alone.
  EXPECT_TRUE(child.ActiveSelf());

  parent.SetActive(true);
  // No frame has run yet, so these hooks come from SetActive itself. Start is still pending and
  // runs ahead of the first FixedUpdate.
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  log.clear();
  Frame(s);
  EXPECT_EQ(log, (std::vector<std::string>{"c:Start", "c:FixedUpdate", "c:Update", "c:LateUpdate"}));
  log.clear();

  parent.SetActive(false);
  // A whole frame with the parent off adds nothing to the log; the single OnDisable came from
  // SetActive.
  Frame(s);
  parent.SetActive(true);
  Frame(s);
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnEnable", "c:FixedUpdate", "c:Update", "c:LateUpdate"}))
      << "Awake and Start run once only";
  log.clear();

  // A disabled component still wakes, but gets no OnEnable, Start or updates.
  GameObject& other = s.CreateGameObject("other");
  auto& p = other.AddComponent<Probe>(&log, "d");
  // Clears the hooks logged while the component was added to an active object. Disabling it next
  // happens before its first frame, so its Start stays pending and is absent below.
  log.clear();
  p.SetEnabled(false);
  Frame(s);
  EXPECT_EQ(log, (std::vector<std::string>{"d:OnDisable", "c:FixedUpdate", "c:Update", "c:LateUpdate"}));
}

TEST(ObjectModel, DestroyIsDeferredToEndOfFrameAndTakesChildren) {
  std::vector<std::string> log;
  Scene s;
  GameObject& a = s.CreateGameObject("a");
  GameObject& kid = s.CreateGameObject("kid", &a);
  GameObject& b = s.CreateGameObject("b");
  auto& pa = a.AddComponent<Probe>(&log, "a");
  kid.AddComponent<Probe>(&log, "kid");
  auto& pb = b.AddComponent<Probe>(&log, "b");
  // A Ref turns false once its target is destroyed, so these can be tested afterwards, when the
  // plain references above would dangle.
  Ref<GameObject> ra(a), rkid(kid);
  Ref<Probe> rpb(pb);
  bool seen_after_destroy = false;
  // a destroys itself during Update; b, updated later in the same frame, still finds it.
  pa.on_update = [&](Probe& self) { self.Destroy(self.gameObject()); };
  // Relies on b updating after a, in creation order. Both the lookup by name and the handle must
  // still reach a, though its destruction has been requested.
  pb.on_update = [&](Probe&) { seen_after_destroy = s.Find("a") != nullptr && ra; };
  // Destroying from OnDestroy is handled in the same flush.
  pa.on_destroy = [&](Probe&) { s.Destroy(*rpb); };
  Frame(s);
  log.clear();  // first frame: everything starts; a asks for its destruction
  EXPECT_TRUE(seen_after_destroy);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rkid) << "children go with their parent";
  EXPECT_FALSE(rpb) << "component destroyed from OnDestroy";
  EXPECT_NE(s.Find("b"), nullptr) << "only the component went, not its object";
  EXPECT_EQ(s.Find("a"), nullptr);
  // The probes of a, kid and b are gone, while object b itself stays.
  EXPECT_EQ(s.LiveComponentCount(), 0u);
  Frame(s);
  EXPECT_TRUE(log.empty());
}

TEST(ObjectModel, DelayedDestroyWaitsForGameTime) {
  Scene s;
  GameObject& a = s.CreateGameObject("a");
  Ref<GameObject> ra(a);
  s.Destroy(a, 0.5);
  // 20 frames × 0.02 s = 0.4 s, short of the 0.5 s delay.
  for (int i = 0; i < 20; ++i) {
    s.time().BeginFrame(0.02f);
    Frame(s);
  }
  EXPECT_TRUE(ra) << "0.4 s in";
  // Six more frames reach 0.52 s. Frame 25 would land on 0.5 s itself, where float rounding could
  // decide the result, so the test goes one frame past it.
  for (int i = 0; i < 6; ++i) {
    s.time().BeginFrame(0.02f);
    Frame(s);
  }
  EXPECT_FALSE(ra);
}

TEST(ObjectModel, DestroyRunsDisableThenDestroyHooks) {
  std::vector<std::string> log;
  Scene s;
  GameObject& a = s.CreateGameObject("a");
  a.AddComponent<Probe>(&log, "a");
  GameObject& sleeping = s.CreateGameObject("sleeping");
  // Switched off before the component is added, so the probe never wakes and its destruction logs
  // no hooks. The object is still removed, as the root count of 0 shows.
  sleeping.SetActive(false);
  sleeping.AddComponent<Probe>(&log, "z");
  log.clear();
  s.Destroy(a);
  s.Destroy(sleeping);
  // A repeated request must not run the hooks twice: the log below has one OnDestroy for a.
  s.Destroy(a);  // twice is harmless
  EXPECT_TRUE(log.empty()) << "nothing happens before the end of the frame";
  s.RunEndOfFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}))
      << "a never-woken component gets no OnDestroy";
  EXPECT_EQ(s.RootCount(), 0u);
}

TEST(ObjectModel, InstantiateCopiesChildrenAndRemapsReferences) {
  Scene s;
  GameObject& outside = s.CreateGameObject("world");
  // The template is built outside the scene and owned by tmpl. AddChild takes over each new child
  // and returns a reference to it, so body and wheel stay valid while tmpl lives.
  auto tmpl = GameObject::Create("car");
  tmpl->SetTag("Player");
  tmpl->SetLayer(8);
  tmpl->transform().SetLocalPosition({1, 2, 3});
  auto& body = tmpl->AddChild(GameObject::Create("Body"));
  body.transform().SetLocalRotation(30);
  auto& wheel = body.AddChild(GameObject::Create("Wheel"));
  wheel.SetActive(false);
  auto& probe = body.AddComponent<Probe>();
  auto& link = tmpl->AddComponent<Linker>();
  // The links cover the cases a copy must tell apart: an object and a component inside the tree,
  // the component itself, an object outside, and a list that mixes inside and outside.
  link.child = body;
  link.child_probe = probe;
  link.outside = outside;
  link.self = link;
  link.many = {Ref<GameObject>(wheel), Ref<GameObject>(outside)};

  GameObject& copy = s.Instantiate(*tmpl);
  // The given position replaces the template's {1, 2, 3}. The 90 degrees go on the root, so Body,
  // turned 30 locally, ends at 120 in the world.
  GameObject& copy2 = s.Instantiate(*tmpl, Vec3{10, 0, 0}, 90.0f);
  for (GameObject* c : {&copy, &copy2}) {
    auto* l = c->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    GameObject* cbody = c->FindChild("Body");
    ASSERT_NE(cbody, nullptr);
    EXPECT_NE(cbody, &body);
    EXPECT_EQ(l->child.Get(), cbody) << "reference into the tree follows the copy";
    EXPECT_EQ(l->child_probe.Get(), cbody->GetComponent<Probe>());
    EXPECT_EQ(l->self.Get(), l);
    EXPECT_EQ(l->outside.Get(), &outside) << "reference out of the tree is kept";
    ASSERT_EQ(l->many.size(), 2u);
    // The wheel is inactive, but FindChild still finds it, so the copied reference and the copied
    // inactive state can both be checked.
    EXPECT_EQ(l->many[0].Get(), c->FindChild("Body/Wheel"));
    EXPECT_EQ(l->many[1].Get(), &outside);
    EXPECT_EQ(c->Tag(), "Player");
    EXPECT_EQ(c->Layer(), 8);
    EXPECT_FLOAT_EQ(cbody->transform().LocalRotation(), 30);
    EXPECT_FALSE(c->FindChild("Body/Wheel")->ActiveSelf());
    EXPECT_EQ(c->GetScene(), &s);
  }
  EXPECT_EQ(copy.transform().LocalPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(copy2.transform().Position(), (Vec3{10, 0, 0}));
  EXPECT_FLOAT_EQ(copy2.FindChild("Body")->transform().Rotation(), 120);
  // The original is untouched and still points at its own parts.
  EXPECT_EQ(link.child.Get(), &body);
  EXPECT_EQ(link.self.Get(), &link);
  // Copy of a copy (from a scene object) works the same way.
  GameObject& copy3 = s.Instantiate(copy);
  EXPECT_EQ(copy3.GetComponent<Linker>()->child.Get(), copy3.FindChild("Body"));
}

TEST(ObjectModel, FindByNamePathAndTagSkipsInactive) {
  Scene s;
  GameObject& ui = s.CreateGameObject("PlayUI");
  GameObject& scripts = s.CreateGameObject("Scripts", &ui);
  GameObject& hidden = s.CreateGameObject("Hidden", &ui);
  hidden.SetActive(false);
  GameObject& deep = s.CreateGameObject("Deep", &hidden);
  scripts.SetTag("Finish");
  GameObject& coin1 = s.CreateGameObject("coin");
  GameObject& coin2 = s.CreateGameObject("coin");
  coin1.SetTag("Coin");
  coin2.SetTag("Coin");
  // Tagged like the coins but under an inactive parent, so FindAllWithTag must leave it out.
  deep.SetTag("Coin");

  EXPECT_EQ(s.Find("PlayUI/Scripts"), &scripts);
  EXPECT_EQ(s.Find("/PlayUI/Scripts"), &scripts);
  // A bare name matches at any depth, while a leading slash pins the first part to a root.
  EXPECT_EQ(s.Find("Scripts"), &scripts);
  EXPECT_EQ(s.Find("/Scripts"), nullptr) << "leading slash means from the roots";
  EXPECT_EQ(s.Find("PlayUI/Hidden"), nullptr);
  // Deep's own switch is on; the inactive parent is what hides it from the scene search.
  EXPECT_EQ(s.Find("Deep"), nullptr);
  EXPECT_EQ(ui.FindChild("Hidden/Deep"), &deep) << "child lookup sees inactive objects";
  // Two objects share the name, and the earlier one in the tree is returned.
  EXPECT_EQ(s.Find("coin"), &coin1);
  EXPECT_EQ(s.FindWithTag("Finish"), &scripts);
  EXPECT_EQ(s.FindAllWithTag("Coin"), (std::vector<GameObject*>{&coin1, &coin2}));
  EXPECT_EQ(deep.Path(), "PlayUI/Hidden/Deep");

  auto& probe = deep.AddComponent<Probe>();
  // The search downwards skips inactive objects unless asked to include them.
  EXPECT_EQ(ui.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(ui.GetComponentInChildren<Probe>(true), &probe);
  // The search upwards starts at the object itself and finds its probe even though the object is
  // inactive. The nearest match wins, so adding one to the root below does not change the answer.
  EXPECT_EQ(deep.GetComponentInParent<Probe>(), &probe);
  auto& top = ui.AddComponent<Probe>();
  EXPECT_EQ(deep.GetComponentInParent<Probe>(), &probe);
  EXPECT_EQ(scripts.GetComponentInParent<Probe>(), &top);
  EXPECT_EQ(s.FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST(ObjectModel, TransformHierarchyAndChangeStamps) {
  Scene s;
  GameObject& p = s.CreateGameObject("p");
  GameObject& c = s.CreateGameObject("c", &p);
  p.transform().SetLocalPosition({10, 0, 1});
  p.transform().SetLocalRotation(90);
  p.transform().SetLocalScale(Vec3{2, 2, 1});
  c.transform().SetLocalPosition({1, 0, 2});
  // Scale, then rotation, then offset: {1, 0} doubles to {2, 0}, turns 90 degrees to {0, 2} and
  // moves by {10, 0} to {10, 2}. Depth adds up: 1 + 2 = 3.
  const Vec3 w = c.transform().Position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  EXPECT_NEAR(w.z, 3, 1e-5);
  EXPECT_FLOAT_EQ(c.transform().Rotation(), 90);
  EXPECT_EQ(c.transform().LossyScale(), (Vec3{2, 2, 1}));

  // The same steps backwards: {10, 4} minus the parent's {10, 0} is {0, 4}, turned back 90 degrees
  // it is {4, 0}, and halved it is {2, 0}.
  c.transform().SetPosition({10, 4, 0});
  EXPECT_NEAR(c.transform().LocalPosition().x, 2, 1e-5);
  EXPECT_NEAR(c.transform().LocalPosition().y, 0, 1e-5);

  // A move of the parent changes the child's world stamp but not its local one.
  const auto local = c.transform().LocalChangeStamp();
  const auto world = c.transform().WorldChangeStamp();
  // The parent is turned 90 degrees, yet the child's x goes from 10 to 11: Translate moves along
  // the axes of the enclosing space, not the object's rotated ones.
  p.transform().Translate({1, 0, 0});
  EXPECT_EQ(c.transform().LocalChangeStamp(), local);
  EXPECT_GT(c.transform().WorldChangeStamp(), world);
  EXPECT_NEAR(c.transform().Position().x, 11, 1e-5);

  // Re-parenting keeps the world pose and counts as a change.
  GameObject& q = s.CreateGameObject("q");
  q.transform().SetLocalPosition({-5, 0, 0});
  const auto before = c.transform().LocalChangeStamp();
  const Vec3 wp = c.transform().Position();
  // The new parent has neither the rotation nor the scale of the old one, so the local values must
  // be recomputed to hold the world pose. That is why the local stamp moves too.
  ASSERT_TRUE(c.SetParent(&q));
  EXPECT_GT(c.transform().LocalChangeStamp(), before);
  EXPECT_NEAR(c.transform().Position().x, wp.x, 1e-4);
  EXPECT_NEAR(c.transform().Position().y, wp.y, 1e-4);
  EXPECT_FLOAT_EQ(c.transform().Rotation(), 90);
  EXPECT_EQ(c.Parent(), &q);
  EXPECT_EQ(p.ChildCount(), 0u);
  // c is already a child of q. The refused call reports false and must leave the tree usable for
  // the steps below.
  EXPECT_FALSE(q.SetParent(&c)) << "no cycles";

  // Sibling order.
  GameObject& a = s.CreateGameObject("a", &q);
  GameObject& b = s.CreateGameObject("b", &q);
  // The children of q go from c, a, b to b, c, a, which puts a at index 2. Sending c to the end
  // then gives b, a, c.
  b.SetAsFirstSibling();
  EXPECT_EQ(q.Child(0), &b);
  EXPECT_EQ(q.Child(1), &c);
  EXPECT_EQ(a.SiblingIndex(), 2);
  c.SetAsLastSibling();
  EXPECT_EQ(c.SiblingIndex(), 2);
}

TEST(ObjectModel, MoveToSceneKeepsComponentsRunning) {
  std::vector<std::string> log;
  // Held by pointer so that this scene can be destroyed while the other lives on.
  auto first = std::make_unique<Scene>("first");
  Scene keep("keep");
  GameObject& g = first->CreateGameObject("music");
  g.AddComponent<Probe>(&log, "m");
  Ref<GameObject> ref(g);
  ASSERT_TRUE(first->MoveToScene(g, keep));
  // The object must belong fully to the new scene by now, or it would go down with the old one.
  first.reset();
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->GetScene(), &keep);
  log.clear();
  Frame(keep);
  // Start was still pending when the object moved, and the new scene runs it in its first frame.
  EXPECT_EQ(log, (std::vector<std::string>{"m:Start", "m:FixedUpdate", "m:Update", "m:LateUpdate"}));
}

// Has no frame hooks at all: the scene leaves it out of its frame phases.
class Quiet : public ComponentT<Quiet> {
 public:
  int starts = 0;
  void Start() override { ++starts; }
};

TEST(ObjectModel, ComponentsOfTypeFollowTreeChangesInTreeOrder) {
  Scene s;
  GameObject& a = s.CreateGameObject("a");
  GameObject& b = s.CreateGameObject("b");
  Probe& pa = a.AddComponent<Probe>();
  b.AddComponent<Probe>();
  // Joins the owners' names in list order, so one string shows both which probes are listed and
  // their order.
  auto names = [&] {
    std::string out;
    for (Probe* p : s.ComponentsOfType<Probe>()) out += p->gameObject().Name();
    return out;
  };
  EXPECT_EQ(names(), "ab");
  GameObject& c = s.CreateGameObject("c", &a);  // a child comes right after its parent
  c.AddComponent<Probe>();
  EXPECT_EQ(names(), "acb");
  // Moving a root moves its whole subtree: a keeps c right behind it, giving b, a, c.
  b.SetSiblingIndex(0);
  EXPECT_EQ(names(), "bac");
  c.SetParent(&b);
  EXPECT_EQ(names(), "bca");
  a.SetActive(false);  // inactive objects stay in the list; callers check IsActiveAndEnabled
  EXPECT_EQ(names(), "bca");
  s.Destroy(b);               // takes c along
  EXPECT_EQ(names(), "bca");  // destruction waits for the end of the frame
  s.RunEndOfFrame();
  EXPECT_EQ(names(), "a");
  EXPECT_EQ(s.ComponentsOfType<Probe>().front(), &pa);
}

TEST(ObjectModel, KeptListsAndTreeVersionsMoveOnlyForWhatChanged) {
  // Two root trees: "a" holds a Probe, "b" a child "bc" with a Probe. Each case changes one thing
  // and says which of the Probe list and the two trees' versions must move.
  struct Case {
    const char* what;
    std::function<void(Scene&, GameObject& a, GameObject& b, GameObject& bc)> act;
    // True means the version must differ after the act, false that it must be unchanged. An
    // unneeded change fails as well, since it would make callers redo work for nothing.
    bool probes, tree_a, tree_b;
  };
  const Case cases[] = {
      {"another type joins b", [](Scene&, GameObject&, GameObject& b, GameObject&) { b.AddComponent<Quiet>(); }, false,
       false, true},
      {"an empty object joins b",
       [](Scene& s, GameObject&, GameObject& b, GameObject&) { s.CreateGameObject("x", &b); }, false, false, true},
      {"a new root joins", [](Scene& s, GameObject&, GameObject&, GameObject&) { s.CreateGameObject("c"); }, false,
       false, false},
      {"a Probe joins b", [](Scene&, GameObject&, GameObject& b, GameObject&) { b.AddComponent<Probe>(); }, true, false,
       true},
      {"b's Probe leaves with its object",
       [](Scene& s, GameObject&, GameObject&, GameObject& bc) {
         s.Destroy(bc);
         // Without the flush the object would still be in the tree, and neither the list nor the
         // version would have moved.
         s.RunEndOfFrame();
       },
       true, false, true},
      {"b's Probe alone is destroyed",
       [](Scene& s, GameObject&, GameObject&, GameObject& bc) {
         s.Destroy(*bc.GetComponent<Probe>());
         s.RunEndOfFrame();
       },
       true, false, true},
      {"bc moves from b to a", [](Scene&, GameObject& a, GameObject&, GameObject& bc) { bc.SetParent(&a); }, true, true,
       true},
      {"b's children are re-ordered",
       [](Scene& s, GameObject&, GameObject& b, GameObject& bc) {
         // Gives bc a sibling to move past; as an only child it would already be last. The Probe
         // list holds the same entries afterwards, but a re-order still counts as a change to it.
         s.CreateGameObject("y", &b);
         bc.SetAsLastSibling();
       },
       true, false, true},
      // Switching off or disabling is not a join or leave: walkers check IsActiveAndEnabled.
      {"b is switched off and on",
       [](Scene&, GameObject&, GameObject& b, GameObject& bc) {
         b.SetActive(false);
         bc.GetComponent<Probe>()->SetEnabled(false);
         b.SetActive(true);
       },
       false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    GameObject& a = s.CreateGameObject("a");
    a.AddComponent<Probe>();
    GameObject& b = s.CreateGameObject("b");
    GameObject& bc = s.CreateGameObject("bc", &b);
    bc.AddComponent<Probe>();
    const std::size_t probes_before = s.ComponentsOfType<Probe>().size();
    const std::uint64_t list = s.ComponentsOfTypeVersion<Probe>();
    // Read after the setup, so what moves them later is the act alone.
    const std::uint64_t va = a.TreeVersion(), vb = b.TreeVersion();
    EXPECT_EQ(bc.TreeVersion(), vb);  // one version for the whole tree
    // The act may destroy bc, so bc is not touched after it. No case destroys a or b.
    c.act(s, a, b, bc);
    EXPECT_EQ(s.ComponentsOfTypeVersion<Probe>() != list, c.probes);
    EXPECT_EQ(a.TreeVersion() != va, c.tree_a);
    EXPECT_EQ(b.TreeVersion() != vb, c.tree_b);
    // The list itself agrees with a fresh search of the tree.
    EXPECT_EQ(s.ComponentsOfType<Probe>(), s.FindObjectsOfType<Probe>(/*include_inactive=*/true));
    // An unmoved version tells callers their earlier list still holds, so its length must be the
    // same.
    if (!c.probes) {
      EXPECT_EQ(s.ComponentsOfType<Probe>().size(), probes_before);
    }
  }
}

TEST(ObjectModel, FramePhasesSkipComponentsWithoutHooksButStartThemOnce) {
  std::vector<std::string> log;
  Scene s;
  GameObject& g = s.CreateGameObject("g");
  Quiet& quiet = g.AddComponent<Quiet>();
  // Start is not a frame hook, so the mask is empty, yet the component must still be started.
  EXPECT_EQ(quiet.FrameHooks(), 0u);
  Probe& probe = g.AddComponent<Probe>(&log, "p");
  EXPECT_EQ(probe.FrameHooks(), Component::kFixedUpdate | Component::kUpdate | Component::kLateUpdate);
  // A component added by an Update starts in the next frame, and later enabling one starts it.
  Quiet* late = nullptr;
  probe.on_update = [&](Probe&) {
    if (!late) {
      // Adds to the object while its probe is being updated, and does so once. Disabling it in the
      // same callback comes before its first Start, which then waits until it is enabled.
      late = &g.AddComponent<Quiet>();
      late->SetEnabled(false);
    }
  };
  Frame(s);
  Frame(s);
  // Two frames have run, so a repeated Start would show up as 2.
  EXPECT_EQ(quiet.starts, 1);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->starts, 0);
  late->SetEnabled(true);
  Frame(s);
  EXPECT_EQ(late->starts, 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p:Update"), 3);
}

}  // namespace
}  // namespace engine
