/*
 * Places its object at the target's position plus an offset in LateUpdate, and leaves it where it
 * is while there is no target.
 */
#include "sandbox/follow_camera.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/core/scene_loader.h"

namespace sandbox {

using namespace engine;  // the sandbox is written on the engine alone

void FollowCamera::Read(const nlohmann::json& f, LoadContext& ctx) {
  if (auto it = f.find("target"); it != f.end()) ctx.Link(*it, target);
  offset = ReadVec2(f, "offset", offset);
}

void FollowCamera::LateUpdate() {
  if (!target) return;
  const Vec3 p = target->transform().Position();
  const Vec3 own = transform().Position();
  // Keeping its own z preserves the camera's distance from the scene.
  transform().SetPosition({p.x + offset.x, p.y + offset.y, own.z});
}

}  // namespace sandbox
