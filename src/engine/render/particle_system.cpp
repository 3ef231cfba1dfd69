/*
 * Live particles sit in one vector that LateUpdate advances through Simulate and Draw turns into
 * screen quads. Play and Emit seed the generator on first use, and both ways of emitting end in
 * Spawn, which enforces the particle limit. Simulate moves and removes old particles before it
 * adds new ones, so Draw after it sees ages below each lifetime.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/time.h"

namespace engine {

void ParticleSystem::Read(const nlohmann::json& f, LoadContext&) {
  ReadCommon(f);
  rate = f.value("rate", rate);
  const Vec2 life = ReadVec2(f, "lifetime", {lifetime_min, lifetime_max});
  lifetime_min = life.x;
  lifetime_max = life.y;
  const Vec2 speed = ReadVec2(f, "speed", {speed_min, speed_max});
  speed_min = speed.x;
  speed_max = speed.y;
  angle = f.value("angle", angle);
  spread = f.value("spread", spread);
  start_size = f.value("startSize", start_size);
  end_size = f.value("endSize", end_size);
  start_color = ReadColor(f, "startColor", start_color);
  end_color = ReadColor(f, "endColor", end_color);
  gravity = ReadVec2(f, "gravity", gravity);
  max_particles = f.value("maxParticles", max_particles);
  world_space = f.value("worldSpace", world_space);
  play_on_awake = f.value("playOnAwake", play_on_awake);
  sprite = f.value("sprite", sprite);
  // Through a signed type: a negative or fractional seed would be undefined as an unsigned conversion.
  seed = static_cast<std::uint32_t>(f.value("seed", static_cast<std::int64_t>(seed)));
}

void ParticleSystem::Awake() {
  if (play_on_awake) Play();
}

void ParticleSystem::Play() {
  // Seeding happens once: stopping and playing again continues the sequence, and changing `seed`
  // after the first Play or Emit has no effect.
  if (!seeded_) {
    rng_.seed(seed ? seed : 1);
    seeded_ = true;
  }
  emitting_ = true;
}

void ParticleSystem::Stop() { emitting_ = false; }
void ParticleSystem::Clear() {
  particles_.clear();
  carry_ = 0;
}

float ParticleSystem::Uniform(float a, float b) {
  // Maps the generator's range onto 0..1, both ends included; Uniform(-15, 15) with u = 0.25 gives
  // -7.5.
  const float u = static_cast<float>(rng_() - std::minstd_rand::min()) /
                  static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
  return a + (b - a) * u;
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= max_particles) return;
  // Object rotation is added only in world space; a local particle gets it from LocalToWorld in
  // Draw, and adding it here would turn it twice.
  const float a = (angle + Uniform(-spread / 2, spread / 2) + (world_space ? transform().Rotation() : 0)) * kDegToRad;
  const float sp = Uniform(speed_min, speed_max);
  Particle p;
  p.pos = world_space ? transform().Position().xy() : Vec2{};
  p.vel = {std::cos(a) * sp, std::sin(a) * sp};
  p.age = 0;
  // The floor keeps the division by `life` in Draw away from zero.
  p.life = std::max(0.01f, Uniform(lifetime_min, lifetime_max));
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) {
    rng_.seed(seed ? seed : 1);
    seeded_ = true;
  }
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.vel += gravity * dt;
    p.pos += p.vel * dt;
  }
  // Expired particles go before spawning, which frees room under max_particles.
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
      particles_.end());
  if (emitting_ && rate > 0) {
    // The fraction waits for later frames: at rate 20 and dt 0.08, 1.6 spawns one and keeps 0.6,
    // then 2.2 spawns two and keeps 0.2.
    carry_ += rate * dt;
    const int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) Spawn();
  }
}

void ParticleSystem::LateUpdate() { Simulate(time().DeltaTime()); }

void ParticleSystem::Draw(DrawContext& ctx) {
  if (particles_.empty()) return;
  if (!looked_up_) {
    // Set before the lookup, so a sprite that isn't found is not requested again every frame.
    looked_up_ = true;
    if (!sprite.empty()) asset_ = ctx.textures->Get(sprite);
  }
  const float ppu = ctx.PixelsPerUnit();
  // Asking for the larger end of the size range lets one texture serve every particle in the draw.
  SDL_Texture* tex = asset_ ? asset_->At(static_cast<int>(std::ceil(std::max(start_size, end_size) * ppu))) : nullptr;
  const Affine2* local = world_space ? nullptr : &transform().LocalToWorld();
  for (const auto& p : particles_) {
    const float t = p.age / p.life;
    const float half = Lerp(start_size, end_size, t) * 0.5f * ppu;
    const SDL_Color c = ToSdl(Lerp(start_color, end_color, t) * color);
    const Vec2 s = ctx.ToScreen(local ? local->Apply(p.pos) : p.pos);
    // Indices are relative to whatever vertices the context already holds.
    const int base = static_cast<int>(ctx.vertices.size());
    ctx.vertices.push_back({{s.x - half, s.y - half}, c, {0, 0}});
    ctx.vertices.push_back({{s.x + half, s.y - half}, c, {1, 0}});
    ctx.vertices.push_back({{s.x + half, s.y + half}, c, {1, 1}});
    ctx.vertices.push_back({{s.x - half, s.y + half}, c, {0, 1}});
    ctx.indices.insert(ctx.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  ctx.Flush(tex);
}

}  // namespace engine
