#pragma once
// The physics sandbox scene's own components: the scripted / keyboard car, the shape drawer
// and the following camera. The scene itself is content/physics-sandbox/sandbox.json.

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace sandbox {

// Registers SandboxCar, PhysicsDebugDraw and FollowCamera.
void RegisterPhysicsSandboxComponents(engine::ComponentRegistry& registry);

}  // namespace sandbox
