#pragma once
// Draws one sprite at its object's pose. Size: `size` in world units when set, else the
// picture's natural pixel size divided by pixels_per_unit; the object's scale applies on top.
#include <string>

#include "engine/render/renderable.h"
#include "engine/render/texture_cache.h"

namespace engine {

class SpriteRenderer : public ComponentT<SpriteRenderer, Renderable> {
 public:
  std::string sprite;  // resource name ("art/items/coin_5"), or a name inside `atlas`
  std::string atlas;
  Vec2 size{0, 0};
  Vec2 pivot{0.5f, 0.5f};
  bool pivot_set = false;  // otherwise the atlas pivot, else the centre
  float pixels_per_unit = 100;
  bool flip_x = false, flip_y = false;

  void SetSprite(std::string name, std::string atlas_name = {});
  void SetSprite(const SpriteFrame& frame);
  const SpriteFrame& Frame() const { return frame_; }
  // World size before the object's scale.
  Vec2 DrawSize() const;

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void Draw(DrawContext& ctx) override;

 private:
  void Resolve(TextureCache& textures);
  SpriteFrame frame_;
  bool resolved_ = false;
};

}  // namespace engine
