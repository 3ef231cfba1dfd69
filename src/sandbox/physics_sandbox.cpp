#include "sandbox/physics_sandbox.h"

#include "engine/core/component_registry.h"
#include "sandbox/follow_camera.h"
#include "sandbox/physics_debug_draw.h"
#include "sandbox/sandbox_car.h"

namespace sandbox {

using namespace engine;  // the sandbox is written on the engine alone

void RegisterPhysicsSandboxComponents(ComponentRegistry& registry) {
  registry.Register<SandboxCar>("SandboxCar");
  registry.Register<PhysicsDebugDraw>("PhysicsDebugDraw");
  registry.Register<FollowCamera>("FollowCamera");
}

}  // namespace sandbox
