/*
 * Keeps the object tree, its ownership and the state derived from it in step. One unique_ptr owns
 * each object: it sits in the parent's children_, in the scene's roots_, or with the creator while
 * the object is detached, whereas parent_ and scene_ are plain back pointers. A move between
 * parents takes that pointer out of one list and puts it in another, then updates scene
 * registration, the transform and last the active flags, which flow down from parent to child.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children first, then components, so a component never outlives an object it points at.
  children_.clear();
  components_.clear();
}

// LayerMask shifts 1u by this value, and a shift outside 0..31 would be undefined.
void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetActive(bool active) {
  if (active == active_self_) return;
  active_self_ = active;
  RecomputeActive();
}

// Works top down: it reads the parent's cached flag, so the parent must be up to date first. An
// object with active_self_ true under an inactive parent gets false here, yet keeps its own flag
// for when the parent is switched on again.
void GameObject::RecomputeActive() {
  active_in_hierarchy_ = active_self_ && (parent_ == nullptr || parent_->active_in_hierarchy_);
  if (scene_ != nullptr) {
    // Indexing rereads the size and storage on each pass, so a component appended during Refresh
    // does not leave the loop with dangling iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) scene_->Refresh(*components_[i]);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RecomputeActive();
}

// Unregisters from the old scene before registering with the new one; null only unregisters. It
// does not refresh the components, so SetParent follows it with RecomputeActive.
void GameObject::SetSceneRecursive(Scene* scene) {
  if (scene_ != scene) {
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (scene_) scene_->Unregister(*c);
      if (scene) scene->Register(*c);
    }
    scene_ = scene;
  }
  for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

// The returned reference stays valid as components_ grows, because the vector holds pointers. On a
// detached object nothing is registered yet; SetSceneRecursive does that when a scene is set.
Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (scene_ != nullptr) {
    scene_->Register(c);
    scene_->Refresh(c);
  }
  return c;
}

// Hands over ownership but leaves child.parent_ as it was, so the caller must set it. Null when
// `child` is not in the list.
std::unique_ptr<GameObject> GameObject::TakeChild(GameObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &child; });
  if (it == children_.end()) return nullptr;
  auto out = std::move(*it);
  children_.erase(it);
  return out;
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
  if (scene_) return scene_->Adopt(std::move(child), this);
  GameObject& c = *child;
  c.parent_ = this;
  children_.push_back(std::move(child));
  // parent_ is already set here, as RecomputeActive reads the parent's flag through it.
  c.transform_.MarkChanged();
  c.RecomputeActive();
  return c;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

GameObject& GameObject::Root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

std::uint64_t GameObject::TreeVersion() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->tree_version_;
}

bool GameObject::SetParent(GameObject* parent, bool world_position_stays) {
  if (parent == parent_) return true;
  // IsChildOf is true for the object itself, so this also refuses making an object its own parent.
  if (parent && parent->IsChildOf(*this)) return false;
  Scene* target = parent ? parent->scene_ : scene_;
  if (target == nullptr && parent == nullptr) return false;  // a detached root needs an owner

  // World values depend on the parent chain, so they are read before the object moves.
  const Vec3 world_pos = transform_.Position();
  const float world_rot = transform_.Rotation();
  const Vec3 world_scale = transform_.LossyScale();

  std::unique_ptr<GameObject> self;
  if (parent_) {
    self = parent_->TakeChild(*this);
  } else if (scene_) {
    auto& roots = scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == this; });
    if (it == roots.end()) return false;
    self = std::move(*it);
    roots.erase(it);
  }
  if (!self) return false;  // a detached root is owned by whoever created it

  // parent_ still names the old parent, so a walk to the root from here ends in the old tree.
  if (scene_) scene_->TouchOrder(*this);  // the tree it leaves
  parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(self));
  else
    target->roots_.push_back(std::move(self));
  if (target) target->TouchOrder(*this);  // the tree it joins
  SetSceneRecursive(target);

  transform_.MarkChanged();
  if (world_position_stays) {
    transform_.SetPosition(world_pos);
    transform_.SetRotation(world_rot);
    if (parent) {
      const Vec3 ps = parent->transform_.LossyScale();
      // World scale 6 under a parent scale of 2 gives local scale 3; a parent axis of 0 keeps the
      // 6 instead of dividing by zero.
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      transform_.SetLocalScale({div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)});
    } else {
      transform_.SetLocalScale(world_scale);
    }
  }
  RecomputeActive();
  return true;
}

// A detached root searches its own children, does not find itself there and gets 0.
int GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list || list->empty()) return;
  const int from = SiblingIndex();
  // `to` is the final position, since the object is erased before it is inserted: moving A to 2 in
  // A B C D leaves B C D, then B C A D. Too large an index means last place.
  const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == to) return;
  if (scene_) scene_->TouchOrder(*this);
  auto self = std::move((*list)[static_cast<std::size_t>(from)]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(self));
}

// An empty path returns this object, and empty or "." parts are skipped, so "Body//Wheel" equals
// "Body/Wheel". Among children of equal name the first wins, and a later one is not tried if the
// rest of the path fails.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const GameObject* next = nullptr;
    for (const auto& ch : cur->children_) {
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

}  // namespace engine
