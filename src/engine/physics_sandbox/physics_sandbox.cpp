/*
 * Ties three component classes to the type names used for them in JSON, so it has to run before
 * data naming them is loaded.
 */
#include "engine/physics_sandbox/physics_sandbox.h"

#include "engine/core/component_registry.h"
#include "engine/physics_sandbox/follow_camera.h"
#include "engine/physics_sandbox/physics_debug_draw.h"
#include "engine/physics_sandbox/sandbox_car.h"

namespace engine {

void RegisterPhysicsSandboxComponents(ComponentRegistry& registry) {
  registry.Register<SandboxCar>("SandboxCar");
  registry.Register<PhysicsDebugDraw>("PhysicsDebugDraw");
  registry.Register<FollowCamera>("FollowCamera");
}

}  // namespace engine
