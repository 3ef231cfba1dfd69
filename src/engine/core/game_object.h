#pragma once
// A scene object: name, tag, layer, active flag, a transform, components and ordered children.
// Objects live in a Scene (which runs their components' hooks) or detached, as templates that
// are copied into a scene with Scene::Instantiate.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  // A detached object (a template root); attach with Scene::Adopt or copy with Scene::Instantiate.
  static std::unique_ptr<GameObject> Create(std::string name) { return std::make_unique<GameObject>(std::move(name)); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);  // clamped to 0..31
  std::uint32_t LayerMask() const { return 1u << layer_; }

  bool ActiveSelf() const { return active_self_; }
  bool ActiveInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* GetScene() const { return scene_; }
  bool IsDestroyPending() const { return destroy_pending_; }

  // Hierarchy. Children keep their sibling order (drawing order of UI, Child(i)).
  GameObject* Parent() const { return parent_; }
  // Re-parents within the same scene (nullptr = scene root). With world_position_stays the
  // object keeps its world position and rotation. Refuses cycles and detached roots.
  bool SetParent(GameObject* parent, bool world_position_stays = true);
  std::size_t ChildCount() const { return children_.size(); }
  GameObject* Child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // Appends a detached tree as the last child (woken up when this object is in a scene).
  GameObject& AddChild(std::unique_ptr<GameObject> child);
  bool IsChildOf(const GameObject& ancestor) const;  // true for itself too
  GameObject& Root();
  // The scene's structure stamp of the last join, leave or move anywhere in this object's tree
  // (the tree of its root): a cache of what lies under a root is valid while this stays.
  std::uint64_t TreeVersion() const;
  // Child by slash path relative to this object ("Body/Wheel"); inactive children included.
  GameObject* FindChild(std::string_view path) const;
  // Slash path from the scene root ("PlayUI/Scripts").
  std::string Path() const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);
  std::size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(std::size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first component of type T that `accepts` takes, without building a list of them.
  template <class T, class Pred>
  T* FindComponent(Pred&& accepts) const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && accepts(*t)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  // Depth first from this object; inactive objects are skipped unless include_inactive.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, include_inactive);
    return out;
  }
  // This object, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class Scene;
  friend class Component;
  friend struct TreeCopier;

  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    AppendComponents(out);
    for (const auto& ch : children_) ch->CollectInChildren(out, include_inactive);
  }

  void RecomputeActive();
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<GameObject> TakeChild(GameObject& child);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::uint64_t tree_version_ = 0;  // kept on roots: see TreeVersion
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
