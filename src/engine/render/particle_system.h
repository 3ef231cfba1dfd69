#pragma once
// A small particle system: tyre dust, a boost flame, sparks. Particles leave the object's
// position in a cone around its angle (local +x rotated by `angle` and the object's rotation),
// live a random lifetime, fall with `gravity`, and blend size and colour from start to end.
// Simulated on game time in LateUpdate (after the object has moved); its own random sequence,
// so effects never disturb the game's random numbers.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/renderable.h"
#include "engine/render/texture_cache.h"

namespace engine {

class ParticleSystem : public ComponentT<ParticleSystem, Renderable> {
 public:
  float rate = 20;  // particles per second while emitting
  float lifetime_min = 0.5f, lifetime_max = 1.0f;
  float speed_min = 1, speed_max = 2;
  float angle = 90;   // degrees, local
  float spread = 30;  // full cone width, degrees
  float start_size = 0.3f, end_size = 0.1f;
  Color start_color = Color::White();
  Color end_color{1, 1, 1, 0};
  Vec2 gravity{0, 0};
  int max_particles = 200;
  bool world_space = true;  // particles stay where they were emitted when the object moves
  bool play_on_awake = true;
  std::string sprite;  // resource name; empty draws squares
  std::uint32_t seed = 1;

  void Play();
  void Stop();  // stops emitting; live particles fade out
  void Clear();
  void Emit(int count);
  bool IsEmitting() const { return emitting_; }
  std::size_t ParticleCount() const { return particles_.size(); }

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void Awake() override;
  void LateUpdate() override;
  void Draw(DrawContext& ctx) override;
  // Advances by dt seconds (LateUpdate does this with the frame's game time).
  void Simulate(float dt);

 private:
  struct Particle {
    Vec2 pos, vel;
    float age, life;
  };
  float Uniform(float a, float b);
  void Spawn();
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float carry_ = 0;
  std::minstd_rand rng_{1};
  bool seeded_ = false;
  bool looked_up_ = false;
  std::shared_ptr<TextureAsset> asset_;
};

}  // namespace engine
