/*
 * Keeps local poses and derives world values by walking up the parent chain. Setters store a value
 * and take a fresh stamp from one shared clock; the world matrix is cached and rebuilt when the
 * newest stamp on the chain differs from the cached one. World setters convert to local terms and
 * go through the local setters, so they are stamped too.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

namespace {
std::uint64_t g_transform_clock = 0;  // main thread only
}

std::uint64_t Transform::CurrentStamp() { return g_transform_clock; }

// Counts up before storing, so the first stamp is 1 and a fresh cached_stamp_ of 0 forces the
// first matrix to be built.
void Transform::MarkChanged() { stamp_ = ++g_transform_clock; }

Transform* Transform::parent() const {
  GameObject* p = owner_->Parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
  local_position_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(float degrees) {
  local_rotation_ = degrees;
  MarkChanged();
}
void Transform::SetLocalScale(Vec3 s) {
  local_scale_ = s;
  MarkChanged();
}

void Transform::CopyLocalFrom(const Transform& o) {
  local_position_ = o.local_position_;
  local_rotation_ = o.local_rotation_;
  local_scale_ = o.local_scale_;
  MarkChanged();
}

std::uint64_t Transform::WorldChangeStamp() const {
  std::uint64_t s = stamp_;
  // Own stamp 5 under a parent stamped 9 gives 9, so a parent's move shows without touching its
  // children.
  for (const Transform* p = parent(); p; p = p->parent()) s = p->stamp_ > s ? p->stamp_ : s;
  return s;
}

const Affine2& Transform::LocalToWorld() const {
  const std::uint64_t s = WorldChangeStamp();
  if (s != cached_stamp_) {
    Affine2 local = Affine2::TRS(local_position_.xy(), local_rotation_, local_scale_.xy());
    const Transform* p = parent();
    cached_world_ = p ? p->LocalToWorld() * local : local;
    cached_stamp_ = s;
  }
  return cached_world_;
}

Vec2 Transform::TransformDirection(Vec2 local) const {
  // Direction ignores scale: rotate only.
  const float r = Rotation() * kDegToRad;
  const float c = std::cos(r), sn = std::sin(r);
  return {c * local.x - sn * local.y, sn * local.x + c * local.y};
}

Vec3 Transform::Position() const {
  const Affine2& m = LocalToWorld();
  float z = local_position_.z;
  // Local z 2 under a parent with z scale 3 and z 2 gives 2 * 3 + 2 = 8.
  for (const Transform* p = parent(); p; p = p->parent()) z = z * p->local_scale_.z + p->local_position_.z;
  return {m.tx, m.ty, z};
}

float Transform::Rotation() const {
  float r = local_rotation_;
  for (const Transform* p = parent(); p; p = p->parent()) r += p->local_rotation_;
  return r;
}

Vec3 Transform::LossyScale() const {
  Vec3 s = local_scale_;
  for (const Transform* p = parent(); p; p = p->parent()) {
    s.x *= p->local_scale_.x;
    s.y *= p->local_scale_.y;
    s.z *= p->local_scale_.z;
  }
  return s;
}

void Transform::SetPosition(Vec3 p) {
  const Transform* par = parent();
  if (!par) {
    SetLocalPosition(p);
    return;
  }
  const Vec2 local = par->WorldToLocal().Apply(p.xy());
  const Vec3 pz = par->Position();
  const float sz = par->LossyScale().z;
  // Undoes Position(): world z 8 under that same parent gives (8 - 2) / 3 = 2. A zero scale cannot
  // be divided out, so z is then stored as given.
  SetLocalPosition({local.x, local.y, sz != 0 ? (p.z - pz.z) / sz : p.z});
}

void Transform::SetRotation(float degrees) {
  const Transform* par = parent();
  SetLocalRotation(par ? degrees - par->Rotation() : degrees);
}

}  // namespace engine
