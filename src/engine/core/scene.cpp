/*
 * Carries objects and components from arrival to removal. A detached tree enters through Adopt or
 * AdoptAll, Register puts components into flat lists, and the Run phases walk those lists calling
 * hooks. Destruction is queued and carried out by FlushDestroyed at the end of the frame; removal
 * only nulls list slots, so loops already under way keep valid indexes until Compact closes the
 * gaps. Joins, leaves and moves also take a stamp from one shared clock, which tells readers that
 * a kept view is old.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <atomic>

#include "engine/core/scene_manager.h"

namespace engine {

namespace {

// NewStamp increments before returning, so the first stamp is 1 and differs from the 0 a new scene
// starts with.
std::uint64_t g_structure_clock = 0;  // main thread only, like the transforms' clock

// Makes `ctx` the current clone context for the scope's lifetime and then puts the earlier one
// back, so copies can nest. The context must outlive the scope.
class CloneScope {
 public:
  explicit CloneScope(detail::CloneContext& ctx) : previous_(detail::CurrentCloneContext()) {
    detail::CurrentCloneContext() = &ctx;
  }
  ~CloneScope() { detail::CurrentCloneContext() = previous_; }
  CloneScope(const CloneScope&) = delete;
  CloneScope& operator=(const CloneScope&) = delete;

 private:
  detail::CloneContext* previous_;
};

}  // namespace

// Deep copy of an object tree; references are remapped by the caller once the whole tree exists.
struct TreeCopier {
  // Copies an object before its children and fills ctx.copies on the way, one entry per object and
  // component. The parent link is set by the caller, so the top copy comes back without one.
  static std::unique_ptr<GameObject> Copy(const GameObject& src, detail::CloneContext& ctx) {
    auto copy = std::make_unique<GameObject>(src.name_);
    copy->tag_ = src.tag_;
    copy->layer_ = src.layer_;
    copy->active_self_ = src.active_self_;
    // Provisional value from the object's own flag, since no parent is linked yet; Adopt calls
    // RecomputeActive once the tree is in place.
    copy->active_in_hierarchy_ = src.active_self_;
    copy->transform_.CopyLocalFrom(src.transform_);
    ctx.copies[src.anchor().get()] = copy.get();
    for (const auto& c : src.components_) {
      if (c->destroyed_) continue;
      auto cc = c->Clone();
      ctx.copies[c->anchor().get()] = cc.get();
      cc->owner_ = copy.get();
      copy->components_.push_back(std::move(cc));
    }
    for (const auto& ch : src.children_) {
      auto cc = Copy(*ch, ctx);
      cc->parent_ = copy.get();
      copy->children_.push_back(std::move(cc));
    }
    return copy;
  }
};

namespace {
std::unique_ptr<GameObject> CloneTree(const GameObject& src, detail::CloneContext& ctx) {
  return TreeCopier::Copy(src, ctx);
}
}  // namespace

std::unique_ptr<GameObject> CopyObjectTree(const GameObject& original) {
  detail::CloneContext ctx;
  CloneScope scope(ctx);
  auto copy = CloneTree(original, ctx);
  // Remapping waits for the full map: a reference in the first child may point at a later sibling,
  // which has no entry until it has been copied.
  for (detail::RefBase* r : ctx.refs) r->RemapInto(ctx);
  return copy;
}

// time() reads services_ and own_time_, which are declared before routines_ and timers_ and so are
// already built. The runner keeps a reference to that clock, so a clock put into the services
// later does not reach it.
Scene::Scene(std::string name, Services services)
    : name_(std::move(name)), services_(services), routines_(time()), timers_(time()) {}

// Routines and timers stop first so that none fires into a half-dismantled scene. All trees run
// their hooks before the first is freed, so a hook may still reach objects in another tree.
Scene::~Scene() {
  tearing_down_ = true;
  routines_.StopAll();
  timers_.CancelAll();
  for (std::size_t i = 0; i < roots_.size(); ++i) TeardownTree(*roots_[i]);
  roots_.clear();
  systems_.clear();
}

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
  return Adopt(GameObject::Create(std::move(name)), parent);
}

// A parent that belongs to another scene is ignored and the tree becomes a root. The tree is
// linked before TouchTree, so the stamp lands on the root of the tree it joined.
GameObject& Scene::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent) {
  GameObject& g = *tree;
  if (parent && parent->scene_ != this) parent = nullptr;
  g.parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(tree));
  else
    roots_.push_back(std::move(tree));
  TouchTree(g);
  g.transform_.MarkChanged();
  g.SetSceneRecursive(this);
  g.RecomputeActive();
  return g;
}

void Scene::AdoptAll(std::vector<std::unique_ptr<GameObject>> trees) {
  std::vector<GameObject*> added;
  for (auto& t : trees) {
    if (!t) continue;
    GameObject* g = t.get();
    g->parent_ = nullptr;
    roots_.push_back(std::move(t));
    TouchTree(*g);
    g->transform_.MarkChanged();
    g->SetSceneRecursive(this);
    added.push_back(g);
  }
  for (GameObject* g : added) g->RecomputeActive();
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent, bool world_position_stays) {
  std::unique_ptr<GameObject> copy = CopyObjectTree(original);
  if (world_position_stays) {
    // The world pose is read before the copy is adopted and set afterwards, when the parent is in
    // place. Hooks that run during Adopt therefore see the copied local pose.
    const Vec3 p = original.transform().Position();
    const float r = original.transform().Rotation();
    GameObject& g = Adopt(std::move(copy), parent);
    g.transform().SetPosition(p);
    g.transform().SetRotation(r);
    return g;
  }
  return Adopt(std::move(copy), parent);
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent) {
  std::unique_ptr<GameObject> copy = CopyObjectTree(original);
  // Place before waking so Awake sees the final pose.
  GameObject* p = parent && parent->scene_ == this ? parent : nullptr;
  if (p) {
    // Turns the wanted world pose into the parent's space. Depth and rotation are plain
    // differences: z 5 under a parent at z 2 gives local z 3, and rotation 90 under a parent at 30
    // gives 60.
    copy->transform().SetLocalPosition(
        {p->transform().InverseTransformPoint(position.xy()), position.z - p->transform().Position().z});
    copy->transform().SetLocalRotation(rotation - p->transform().Rotation());
  } else {
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalRotation(rotation);
  }
  return Adopt(std::move(copy), p);
}

// Refuses a child, an object of another scene and a move to the same scene, leaving both scenes as
// they were. TouchOrder on each side makes the kept type lists of both scenes stale.
bool Scene::MoveToScene(GameObject& root, Scene& target) {
  if (root.parent_ != nullptr || root.scene_ != this || &target == this) return false;
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &root; });
  if (it == roots_.end()) return false;
  auto owned = std::move(*it);
  roots_.erase(it);
  TouchOrder(root);
  target.roots_.push_back(std::move(owned));
  target.TouchOrder(root);
  root.SetSceneRecursive(&target);
  return true;
}

// An object of another scene is passed on to that scene, and a detached one is left alone. The
// pending flag keeps a second call from queueing it twice.
void Scene::Destroy(GameObject& object) {
  if (object.scene_ != this) {
    if (object.scene_) object.scene_->Destroy(object);
    return;
  }
  if (object.destroy_pending_) return;
  object.destroy_pending_ = true;
  // The queue holds the anchor, not the object. If a parent and its child are both queued and the
  // parent goes first, the child's entry no longer leads to an object and is skipped.
  destroy_queue_.push_back(object.anchor());
}

void Scene::Destroy(Component& component) {
  Scene* s = component.GetScene();
  if (s != this) {
    if (s) s->Destroy(component);
    return;
  }
  if (component.destroy_pending_) return;
  component.destroy_pending_ = true;
  destroy_queue_.push_back(component.anchor());
}

void Scene::Destroy(GameObject& object, double delay_seconds) {
  if (delay_seconds <= 0) {
    Destroy(object);
    return;
  }
  // The scene is asked for when the timer fires, not now, so the request goes to the scene the
  // object is in by then.
  Ref<GameObject> target(object);
  // Owned by the object itself: if it goes earlier, the timer goes with it.
  timers_.After(
      delay_seconds,
      [target] {
        if (GameObject* g = target.Get())
          if (Scene* s = g->GetScene()) s->Destroy(*g);
      },
      &object);
}

// Unlike Destroy, this does not forward to another scene; a foreign object is ignored.
void Scene::DestroyImmediate(GameObject& object) {
  if (object.scene_ != this) return;
  DestroyNow(object);
}

void Scene::FlushDestroyed() {
  // OnDestroy hooks may destroy more; those are handled in the same pass.
  for (std::size_t i = 0; i < destroy_queue_.size(); ++i) {
    // Fetched by index on each turn, because a hook may append to the queue and move its storage.
    Object* obj = destroy_queue_[i]->object;
    if (!obj) continue;
    // Only the two Destroy overloads fill the queue, so whatever is not a GameObject is a
    // Component.
    if (auto* go = dynamic_cast<GameObject*>(obj))
      DestroyNow(*go);
    else
      DestroyNow(static_cast<Component&>(*obj));
  }
  destroy_queue_.clear();
  Compact();
}

// Stamps the tree while `o` is still attached, so the root it leaves is marked. Hooks run next
// with the object still linked, and only then is it taken out and freed.
void Scene::DestroyNow(GameObject& o) {
  if (o.scene_ != this) return;
  TouchTree(o);
  TeardownTree(o);
  std::unique_ptr<GameObject> owned;
  if (o.parent_) {
    owned = o.parent_->TakeChild(o);
  } else {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &o; });
    if (it != roots_.end()) {
      owned = std::move(*it);
      roots_.erase(it);
    }
  }
  owned.reset();
}

// Setting destroyed_ first makes Refresh treat the component as gone, so it calls OnDisable if
// needed and never Awake. OnDestroy follows only if Awake ran. The list position is looked up
// after the hooks, which may have changed the list.
void Scene::DestroyNow(Component& c) {
  GameObject* owner = c.owner_;
  if (!owner || owner->scene_ != this || c.destroyed_) return;
  c.destroyed_ = true;
  Refresh(c);
  if (c.awoken_) c.OnDestroy();
  Unregister(c);
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

// Runs the closing hooks of an object's components, then of its children, without freeing
// anything. Components already marked destroyed are skipped, so their hooks do not run twice.
void Scene::TeardownTree(GameObject& o) {
  o.destroy_pending_ = true;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    c.destroyed_ = true;
    Refresh(c);
    if (c.awoken_) c.OnDestroy();
    Unregister(c);
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) TeardownTree(*o.children_[i]);
}

// TouchTree comes before TouchLists because it renews the stamp that TouchLists copies. Bits 0, 1
// and 2 of FrameHooks select FixedUpdate, Update and LateUpdate: a value of 5 enters lists 0 and
// 2.
void Scene::Register(Component& c) {
  if (c.owner_) TouchTree(*c.owner_);
  TouchLists(c);
  starts_pending_ = true;
  c.scene_slot_ = live_.size();
  live_.push_back(&c);
  const unsigned hooks = c.FrameHooks();
  for (int k = 0; k < 3; ++k) {
    if (!(hooks & (1u << k))) continue;
    c.hook_slots_[k] = hooked_[k].size();
    hooked_[k].push_back(&c);
  }
}

void Scene::Unregister(Component& c) {
  if (c.owner_) TouchTree(*c.owner_);
  TouchLists(c);
  // The slot must still point at this component. After the first call it holds the largest size_t,
  // which fails the range check, so a repeated call does not count another hole.
  if (c.scene_slot_ < live_.size() && live_[c.scene_slot_] == &c) {
    live_[c.scene_slot_] = nullptr;
    ++holes_;
  }
  c.scene_slot_ = static_cast<std::size_t>(-1);
  for (int k = 0; k < 3; ++k) {
    std::vector<Component*>& list = hooked_[k];
    if (c.hook_slots_[k] < list.size() && list[c.hook_slots_[k]] == &c) list[c.hook_slots_[k]] = nullptr;
    c.hook_slots_[k] = static_cast<std::size_t>(-1);
  }
}

std::uint64_t Scene::NewStamp() { return ++g_structure_clock; }

std::size_t Scene::NewTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

// Gives the scene and the root of `at` the same new stamp.
void Scene::TouchTree(GameObject& at) {
  structure_version_ = NewStamp();
  at.Root().tree_version_ = structure_version_;
}

void Scene::TouchOrder(GameObject& at) {
  TouchTree(at);
  for (auto& list : type_lists_) {
    if (!list) continue;
    list->stale = true;
    list->changed = structure_version_;
  }
}

// Uses the current structure_version_, so the caller renews it first. Lists of types the component
// does not match stay usable.
void Scene::TouchLists(const Component& c) {
  for (auto& list : type_lists_) {
    if (!list) continue;
    // A stale list is made again anyway; its stamp still moves so no reader keeps an old view.
    if (list->stale || list->Holds(c)) {
      list->stale = true;
      list->changed = structure_version_;
    }
  }
}

// Slides the remaining entries down in order and rewrites their slots: A, null, B, null, C becomes
// A, B, C with slots 0, 1, 2. Keeping the order keeps the order in which hooks run.
void Scene::Compact() {
  if (holes_ == 0) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < live_.size(); ++r) {
    if (!live_[r]) continue;
    live_[r]->scene_slot_ = w;
    live_[w++] = live_[r];
  }
  live_.resize(w);
  holes_ = 0;
  for (int k = 0; k < 3; ++k) {
    std::vector<Component*>& list = hooked_[k];
    std::size_t kept = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
      if (!list[r]) continue;
      list[r]->hook_slots_[k] = kept;
      list[kept++] = list[r];
    }
    list.resize(kept);
  }
}

// Brings the hooks in line with the component's state. Each flag is set before its hook runs, so a
// hook that leads back here does not trigger the same call again.
void Scene::Refresh(Component& c) {
  GameObject* o = c.owner_;
  auto alive = [&] { return !c.destroyed_ && o && o->scene_ == this; };
  if (alive() && o->active_in_hierarchy_ && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Evaluated again after Awake, which may have disabled, deactivated or destroyed the component.
  const bool enable = alive() && o->active_in_hierarchy_ && c.enabled_;
  if (enable && !c.enable_called_) {
    c.enable_called_ = true;
    starts_pending_ = true;
    c.OnEnable();
  } else if (!enable && c.enable_called_) {
    c.enable_called_ = false;
    c.OnDisable();
  }
  // Deactivated or destroyed: its routines end (disabling the component alone keeps them).
  if (!alive() || !o->active_in_hierarchy_) routines_.StopAllOf(&c);
}

void Scene::RunStarts() {
  // Only a newly registered or newly enabled component can be waiting for its Start.
  if (!starts_pending_) return;
  // Cleared before the loop, so a component that joins during a Start sets it again. The count is
  // fixed beforehand, which leaves such newcomers to the next call.
  starts_pending_ = false;
  const std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && !c->started_ && c->enable_called_ && !c->destroyed_) {
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::RunFixedStep(float dt) {
  RunStarts();
  const std::vector<Component*>& fixed = hooked_[0];
  const std::size_t n = fixed.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = fixed[i];
    if (c && c->started_ && c->enable_called_) c->FixedUpdate();
  }
  // Systems step after every FixedUpdate, so they work with what those hooks set in this same
  // step.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Step(dt);
  routines_.ResumeAfterFixedStep();
  for (std::size_t i = 0; i < hooks_[0].size(); ++i) hooks_[0][i]();
}

void Scene::RunUpdate() {
  // Needed here too, because a frame may have no fixed step at all.
  RunStarts();
  const std::vector<Component*>& update = hooked_[1];
  const std::size_t n = update.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = update[i];
    if (c && c->started_ && c->enable_called_) c->Update();
  }
  routines_.ResumeAfterUpdate();
  timers_.Tick();
  for (std::size_t i = 0; i < hooks_[1].size(); ++i) hooks_[1][i]();
}

// Starts are not run here: a component created during Update has started_ still false and gets its
// first LateUpdate after the next RunStarts.
void Scene::RunLateUpdate() {
  const std::vector<Component*>& late = hooked_[2];
  const std::size_t n = late.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = late[i];
    if (c && c->started_ && c->enable_called_) c->LateUpdate();
  }
}

void Scene::RunEndOfFrame() {
  routines_.ResumeEndOfFrame();
  for (std::size_t i = 0; i < hooks_[2].size(); ++i) hooks_[2][i]();
  // Comes last, so routines and hooks can still reach objects marked for removal, and what they
  // destroy goes in this same frame.
  FlushDestroyed();
}

// The order of the Phase values is the index into hooks_, matching the 0, 1 and 2 used by the Run
// methods.
void Scene::AddPhaseHook(Phase phase, PhaseHook hook) { hooks_[static_cast<int>(phase)].push_back(std::move(hook)); }

std::size_t Scene::LiveComponentCount() const { return live_.size() - holes_; }

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    fn(o);
    for (std::size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

namespace {

// An inactive object at the end of the path counts as not found, which lets the caller try the
// next object of the same name.
GameObject* FollowActive(GameObject* from, std::string_view rest) {
  if (!from) return nullptr;
  GameObject* found = from->FindChild(rest);
  return found && found->ActiveInHierarchy() ? found : nullptr;
}

}  // namespace

GameObject* Scene::Find(std::string_view path) const {
  if (GameObject* g = FindHere(path)) return g;
  // Objects kept across scene changes are found from every scene.
  if (services_.scenes && &services_.scenes->Persistent() != this) return services_.scenes->Persistent().FindHere(path);
  return nullptr;
}

GameObject* Scene::FindHere(std::string_view path) const {
  const bool from_root = !path.empty() && path.front() == '/';
  if (from_root) path.remove_prefix(1);
  // "/Canvas/Top" splits into "Canvas" and "Top"; a lone name leaves the rest empty. An empty path
  // or a single slash finds nothing.
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  if (first.empty()) return nullptr;
  for (const auto& r : roots_) {
    if (from_root) {
      if (r->Name() == first && r->ActiveInHierarchy())
        if (auto* f = FollowActive(r.get(), rest)) return f;
      continue;
    }
    // Without a leading slash the first name may sit anywhere in the tree.
    std::vector<GameObject*> stack{r.get()};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // Skipping an inactive object also skips everything below it, since its children are never
      // pushed.
      if (!o->ActiveInHierarchy()) continue;
      if (o->Name() == first)
        if (auto* f = FollowActive(o, rest)) return f;
      // Pushed last to first, so child 0 is popped next and the search follows tree order.
      for (std::size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->Child(i));
    }
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    // The walk cannot be stopped early, so later matches are ignored to keep the first.
    if (!found && o.ActiveInHierarchy() && o.CompareTag(tag)) found = &o;
  });
  return found;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o.ActiveInHierarchy() && o.CompareTag(tag)) out.push_back(&o);
  });
  return out;
}

}  // namespace engine
