#pragma once
// Position, rotation (degrees about z) and scale of a GameObject relative to its parent.
// Every change bumps a stamp so that layers mirroring transforms (the physics bodies) can tell
// whether the game moved or re-parented an object since they last looked.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) { MarkChanged(); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  Vec3 LocalPosition() const { return local_position_; }
  float LocalRotation() const { return local_rotation_; }
  Vec3 LocalScale() const { return local_scale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec3 s);
  void SetLocalScale(float s) { SetLocalScale(Vec3{s, s, s}); }

  // World values. World z adds up along the parents; world rotation is the sum of rotations.
  Vec3 Position() const;
  float Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(float degrees);

  void Translate(Vec3 delta) { SetLocalPosition(local_position_ + delta); }
  void Rotate(float degrees) { SetLocalRotation(local_rotation_ + degrees); }

  const Affine2& LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  Vec2 TransformDirection(Vec2 local) const;
  Vec2 Right() const { return TransformDirection({1, 0}); }
  Vec2 Up() const { return TransformDirection({0, 1}); }

  // Stamps come from one increasing clock. LocalChangeStamp changes when this transform's own
  // values change or it is re-parented; WorldChangeStamp is the newest stamp of it and its
  // parents, so it changes whenever the world pose may have changed.
  std::uint64_t LocalChangeStamp() const { return stamp_; }
  std::uint64_t WorldChangeStamp() const;
  // The clock's current value (the newest stamp handed out).
  static std::uint64_t CurrentStamp();

 private:
  friend class GameObject;
  friend struct TreeCopier;
  friend class Scene;
  void MarkChanged();
  void CopyLocalFrom(const Transform& o);

  GameObject* owner_;
  Vec3 local_position_{};
  float local_rotation_ = 0;
  Vec3 local_scale_{1, 1, 1};
  std::uint64_t stamp_ = 0;
  mutable std::uint64_t cached_stamp_ = 0;
  mutable Affine2 cached_world_{};
};

}  // namespace engine
