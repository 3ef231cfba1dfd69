#pragma once
// A scene owns its root objects, keeps the flat list of live components and drives their hooks.
// The frame loop calls the Run* phases; game code uses the object calls.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/fixed_step_system.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"

namespace engine {

// Deep copy of an object tree, detached (no scene, no hooks run), references remapped into it.
std::unique_ptr<GameObject> CopyObjectTree(const GameObject& original);

class Scene {
 public:
  explicit Scene(std::string name = "Scene", Services services = {});
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // Runs OnDisable/OnDestroy of every object, then frees them, then the systems.
  ~Scene();

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return build_index_; }
  void SetBuildIndex(int index) { build_index_ = index; }

  Services& services() { return services_; }
  const Services& services() const { return services_; }
  // The services' clock, or the scene's own when none was given (tests).
  Time& time() { return services_.time ? *services_.time : own_time_; }
  const Time& time() const { return services_.time ? *services_.time : own_time_; }

  // Routines and timers of this scene's objects; they end with the scene.
  RoutineRunner& routines() { return routines_; }
  Timers& timers() { return timers_; }

  // Objects.
  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
  // Attaches a detached tree (a loaded template) under `parent` or as a root; its components
  // wake up now if the tree is active.
  GameObject& Adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
  // Adds several root trees at once: every object is in the scene before the first Awake runs.
  void AdoptAll(std::vector<std::unique_ptr<GameObject>> trees);
  // Deep copy of `original` (any scene's object, or a detached template) with its components and
  // children. References inside the copy that pointed into the original now point into the copy.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr, bool world_position_stays = false);
  GameObject& Instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent = nullptr);
  // Moves a root object (with its tree) into another scene without re-running Awake/Start.
  bool MoveToScene(GameObject& root, Scene& target);
  // Detaches a root object from this scene, running OnDisable (it becomes a template).
  std::unique_ptr<GameObject> Release(GameObject& root);

  // Deferred: the object (with its children) or component is removed at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // After `delay_seconds` of game time (then deferred to the end of that frame as usual).
  void Destroy(GameObject& object, double delay_seconds);
  // Now. Not from inside a hook of the object being destroyed.
  void DestroyImmediate(GameObject& object);

  std::size_t RootCount() const { return roots_.size(); }
  GameObject* Root(std::size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }

  // Finding, active objects only: a name finds the first active object of that name anywhere;
  // a path ("PlayUI/Scripts", "/Canvas/Top") is followed from the roots.
  // Objects of the scene manager's persistent scene are found from every scene.
  GameObject* Find(std::string_view name_or_path) const;
  // Only this scene's own objects.
  GameObject* FindHere(std::string_view name_or_path) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const {
    for (const auto& r : roots_)
      if (auto* t = r->GetComponentInChildren<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const {
    std::vector<T*> out;
    for (const auto& r : roots_) r->CollectInChildren(out, include_inactive);
    return out;
  }
  // Every component of type T in this scene, active or not, depth first in tree order. The list
  // is kept and made again only after a T joined or left or objects were re-ordered, so the
  // renderer and the UI need not walk the whole tree every frame, and other components coming
  // and going (pickups, course pieces) leave it alone. Callers check IsActiveAndEnabled; the
  // list is valid until the tree changes.
  template <class T>
  const std::vector<T*>& ComponentsOfType() const {
    TypeList<T>& list = ListOf<T>();
    if (list.stale) {
      list.items.clear();
      for (const auto& r : roots_) r->CollectInChildren(list.items, true);
      list.stale = false;
    }
    return list.items;
  }
  // Changes whenever the list ComponentsOfType<T>() returns may have changed.
  template <class T>
  std::uint64_t ComponentsOfTypeVersion() const {
    return ListOf<T>().changed;
  }
  // Changes whenever objects or components join, leave or move in the tree. The stamps of all
  // scenes come from one clock, so a stamp never repeats across scenes.
  std::uint64_t StructureVersion() const { return structure_version_; }
  // Every object, depth first, active or not.
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;

  // Fixed-step systems (the physics world). The scene owns them; they outlive every object.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto sys = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *sys;
    systems_.push_back(std::move(sys));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Frame phases, called by the frame loop in this order within a frame:
  // RunFixedStep (0..n times), RunUpdate, RunLateUpdate, (render), RunEndOfFrame.
  void RunFixedStep(float dt);
  void RunUpdate();
  void RunLateUpdate();
  void RunEndOfFrame();
  // Hooks run by the loop at the matching points (routines, timers, tweens attach here).
  using PhaseHook = std::function<void()>;
  enum class Phase { AfterFixedStep, AfterUpdate, EndOfFrame };
  void AddPhaseHook(Phase phase, PhaseHook hook);

  // Removes objects and components whose destruction is pending. Called by RunEndOfFrame.
  void FlushDestroyed();
  std::size_t LiveComponentCount() const;

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component& c);
  void Unregister(Component& c);
  void Refresh(Component& c);
  void RefreshTree(GameObject& o);
  void RunStarts();
  void TeardownTree(GameObject& o);
  void DestroyNow(GameObject& o);
  void DestroyNow(Component& c);
  void Compact();
  // A join or leave in the tree of `at`: stamps the scene and the root of `at`.
  void TouchTree(GameObject& at);
  // Objects re-ordered (re-parented, sibling order): every kept list is made again.
  void TouchOrder(GameObject& at);
  // `c` joined or left: the kept lists that may hold it are made again.
  void TouchLists(const Component& c);

  struct TypeListBase {
    virtual ~TypeListBase() = default;
    virtual bool Holds(const Component& c) const = 0;
    bool stale = true;
    std::uint64_t changed = 0;
  };
  template <class T>
  struct TypeList : TypeListBase {
    bool Holds(const Component& c) const override { return dynamic_cast<const T*>(&c) != nullptr; }
    std::vector<T*> items;
  };
  // Each listed type gets a small number of its own, once per process, so finding its list is
  // an index rather than a hash of the type's name (the run asks for some lists many times a frame).
  static std::size_t NewTypeSlot();
  template <class T>
  static std::size_t TypeSlot() {
    static const std::size_t slot = NewTypeSlot();
    return slot;
  }
  template <class T>
  TypeList<T>& ListOf() const {
    const std::size_t index = TypeSlot<T>();
    if (index >= type_lists_.size()) type_lists_.resize(index + 1);
    std::unique_ptr<TypeListBase>& slot = type_lists_[index];
    if (!slot) {
      slot = std::make_unique<TypeList<T>>();
      slot->changed = NewStamp();
    }
    return static_cast<TypeList<T>&>(*slot);
  }
  static std::uint64_t NewStamp();

  std::string name_;
  int build_index_ = -1;
  Services services_;
  Time own_time_;
  RoutineRunner routines_;
  Timers timers_;
  std::vector<std::unique_ptr<FixedStepSystem>> systems_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> live_;  // slots are nulled on removal and compacted at end of frame
  std::size_t holes_ = 0;
  // The live components that have FixedUpdate, Update, LateUpdate (in live_ order, same slots).
  std::vector<Component*> hooked_[3];
  bool starts_pending_ = false;  // a component may be waiting for its Start
  std::vector<std::shared_ptr<detail::Anchor>> destroy_queue_;
  std::vector<PhaseHook> hooks_[3];
  bool tearing_down_ = false;
  std::uint64_t structure_version_ = 0;
  mutable std::vector<std::unique_ptr<TypeListBase>> type_lists_;  // by TypeSlot, null when never asked for
};

}  // namespace engine
