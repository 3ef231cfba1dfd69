#pragma once
// The icon of a reward code (1 coins, 2 gems, 3 nitrogen, 4 car, 5 map).
#include <optional>
#include <string>

namespace game {
class GameContext;
}

namespace rules {

struct ItemIcon {
  std::string atlas;   // sprite atlas the sprite comes from; empty for a picture by path
  std::string sprite;  // sprite name in the atlas, or the picture's resource path
  friend bool operator==(const ItemIcon&, const ItemIcon&) = default;
};

// None for any other code.
std::optional<ItemIcon> GetItemIcon(int rewardType, int id);

}  // namespace rules
