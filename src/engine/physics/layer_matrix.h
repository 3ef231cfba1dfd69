#pragma once
// Which object layers collide with which. Box2D filters fixtures with 16-bit categories, so the
// physics layers are 0..15; an object on a higher layer is treated as layer 0 (and logged once).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <box2d/box2d.h>

namespace engine {

class LayerMatrix {
 public:
  static constexpr int kLayerCount = 16;
  static constexpr int kTerrain = 8;      // the course ground
  static constexpr int kBrokenPart = 10;  // frame parts that fell off a vehicle

  LayerMatrix();  // every layer meets every layer, only "Default" is named

  // JSON: {"layers": {"8": "Terrain", ...}, "collides": {"BrokenPart": ["Terrain"], ...}}.
  // A layer listed under "collides" meets exactly the layers in its list (the relation is kept
  // symmetric); layers not listed meet everything that does not exclude them.
  // Returns an error message, or nothing on success (the matrix is unchanged on error).
  std::optional<std::string> LoadJson(std::string_view text);

  bool Collides(int a, int b) const;
  void SetCollides(int a, int b, bool collide);

  // -1 when no layer has that name. Names may also be given as plain numbers ("8").
  int LayerByName(std::string_view name) const;
  const std::string& LayerName(int layer) const;
  // Mask of the named layers (unknown names are ignored).
  uint32_t MaskOf(std::initializer_list<std::string_view> names) const;

  // The Box2D filter of a fixture on this layer.
  b2Filter FilterFor(int layer) const;
  static int ClampLayer(int layer);

 private:
  std::array<uint16_t, kLayerCount> masks_{};
  std::array<std::string, kLayerCount> names_{};
};

}  // namespace engine
