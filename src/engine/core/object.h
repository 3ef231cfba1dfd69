#pragma once
// Identity of scene objects and components, and the weak reference Ref<T> that reads null
// once its target has been destroyed (game code keeps such references for a long time and
// must never reach a freed object through them).
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Object;

namespace detail {

// Shared by an object and every reference to it; cleared when the object dies.
struct Anchor {
  Object* object = nullptr;
};

class RefBase;

// While a tree is being copied, every reference copied along with it is collected here so that
// references into the original tree can be pointed at the copy afterwards.
struct CloneContext {
  std::unordered_map<const Anchor*, Object*> copies;  // original's anchor -> its copy
  std::unordered_set<RefBase*> refs;
};
CloneContext*& CurrentCloneContext();

class RefBase {
 public:
  // Points this reference at the copy of its target when the target was part of the copied tree.
  void RemapInto(const CloneContext& ctx);

 protected:
  RefBase() { Track(); }
  explicit RefBase(const Object* o);
  RefBase(const RefBase& o) : anchor_(o.anchor_) { Track(); }
  RefBase(RefBase&& o) noexcept : anchor_(std::move(o.anchor_)) { Track(); }
  RefBase& operator=(const RefBase& o) {
    anchor_ = o.anchor_;
    Track();
    return *this;
  }
  RefBase& operator=(RefBase&& o) noexcept {
    anchor_ = std::move(o.anchor_);
    Track();
    return *this;
  }
  ~RefBase() { Untrack(); }

  Object* GetObject() const { return anchor_ ? anchor_->object : nullptr; }
  void Reset(const Object* o);

 private:
  void Track() {
    if (auto* ctx = CurrentCloneContext()) ctx->refs.insert(this);
  }
  void Untrack() {
    if (auto* ctx = CurrentCloneContext()) ctx->refs.erase(this);
  }
  std::shared_ptr<Anchor> anchor_;
};

}  // namespace detail

// Base of GameObject and Component. Copying an Object gives the copy a new identity.
class Object {
 public:
  Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { anchor_->object = nullptr; }

  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
};

// Weak reference to a GameObject or a Component. Reads null once the target is destroyed
// (destruction itself is deferred to the end of the frame, see Scene::Destroy).
template <class T>
class Ref : public detail::RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(static_cast<const Object*>(p)) {}
  Ref(T& p) : RefBase(static_cast<const Object*>(&p)) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& o)
      : RefBase(static_cast<const Object*>(static_cast<T*>(o.Get()))) {}

  Ref& operator=(T* p) {
    Reset(static_cast<const Object*>(p));
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset(nullptr);
    return *this;
  }

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
};

}  // namespace engine
