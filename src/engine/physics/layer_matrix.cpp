/*
 * Keeps one 16-bit row per layer, where bit b of row a says that layers a and b meet, and hands a
 * row to Box2D as a fixture's filter mask. Changes go to both rows of a pair, because Box2D's
 * default filter wants each fixture's mask to accept the other, while a lookup here reads just one
 * row. Layer numbers are clamped or range-checked before they index a row. Loading fills a fresh
 * matrix and copies it over this one as its last act.
 */
#include "engine/physics/layer_matrix.h"

#include <charconv>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace engine {

LayerMatrix::LayerMatrix() {
  masks_.fill(0xFFFF);
  names_[0] = "Default";
}

bool LayerMatrix::Collides(int a, int b) const {
  a = ClampLayer(a);
  b = ClampLayer(b);
  return (masks_[a] >> b) & 1u;
}

void LayerMatrix::SetCollides(int a, int b, bool collide) {
  a = ClampLayer(a);
  b = ClampLayer(b);
  if (collide) {
    // With a = 10 and b = 8, row 10 gets bit 8 and row 8 gets bit 10.
    masks_[a] |= static_cast<uint16_t>(1u << b);
    masks_[b] |= static_cast<uint16_t>(1u << a);
  } else {
    masks_[a] &= static_cast<uint16_t>(~(1u << b));
    masks_[b] &= static_cast<uint16_t>(~(1u << a));
  }
}

int LayerMatrix::LayerByName(std::string_view name) const {
  for (int i = 0; i < kLayerCount; ++i)
    if (!names_[i].empty() && names_[i] == name) return i;
  // Names win over numbers: a layer named "3" is found before the text is read as a number. The
  // whole text must parse, so "8x" and an empty name give -1.
  int value = -1;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (ec == std::errc() && end == name.data() + name.size() && value >= 0 && value < kLayerCount) return value;
  return -1;
}

const std::string& LayerMatrix::LayerName(int layer) const { return names_[ClampLayer(layer)]; }

uint32_t LayerMatrix::MaskOf(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (auto n : names) {
    int l = LayerByName(n);
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

b2Filter LayerMatrix::FilterFor(int layer) const {
  layer = ClampLayer(layer);
  b2Filter f;
  f.categoryBits = static_cast<uint16_t>(1u << layer);
  f.maskBits = masks_[layer];
  f.groupIndex = 0;
  return f;
}

int LayerMatrix::ClampLayer(int layer) {
  if (layer >= 0 && layer < kLayerCount) return layer;
  static bool warned = false;  // a one-time diagnostic, not game state
  if (!warned) {
    warned = true;
    spdlog::warn("physics: layer {} is outside 0..15 and collides as layer 0", layer);
  }
  return 0;
}

std::optional<std::string> LayerMatrix::LoadJson(std::string_view text) {
  // With exceptions turned off, bad JSON comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return "layer matrix: not a JSON object";
  LayerMatrix next;
  if (auto it = doc.find("layers"); it != doc.end()) {
    if (!it->is_object()) return "layer matrix: \"layers\" must be an object";
    for (auto& [key, value] : it->items()) {
      int index = -1;
      auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
      if (ec != std::errc() || end != key.data() + key.size() || index < 0 || index >= kLayerCount ||
          !value.is_string())
        return "layer matrix: bad layer entry \"" + key + "\"";
      next.names_[index] = value.get<std::string>();
    }
  }
  if (auto it = doc.find("collides"); it != doc.end()) {
    if (!it->is_object()) return "layer matrix: \"collides\" must be an object";
    for (auto& [key, list] : it->items()) {
      int a = next.LayerByName(key);
      if (a < 0) return "layer matrix: unknown layer \"" + key + "\"";
      if (!list.is_array()) return "layer matrix: \"" + key + "\" needs a list of layers";
      uint16_t allowed = 0;
      for (auto& entry : list) {
        int b = entry.is_string() ? next.LayerByName(entry.get<std::string>())
                                  : (entry.is_number_integer() ? entry.get<int>() : -1);
        if (b < 0 || b >= kLayerCount) return "layer matrix: bad entry in \"" + key + "\"";
        allowed |= static_cast<uint16_t>(1u << b);
      }
      // Lists only take pairs away from the full table, so a pair stays on only if no listed side
      // leaves it out. A list of just 8 for layer 10 leaves row 10 at 0x0100 and clears bit 10 in
      // row 0, giving 0xFBFF.
      for (int b = 0; b < kLayerCount; ++b)
        if (!((allowed >> b) & 1u)) next.SetCollides(a, b, false);
    }
  }
  *this = next;
  return std::nullopt;
}

}  // namespace engine
