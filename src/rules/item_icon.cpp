/*
 * Maps a reward code to its picture; codes 1 to 3 ignore the id, while 4 and 5 build the name from
 * it, so car 3 gives "car3".
 */
#include "rules/item_icon.h"
#include "game/game_context.h"

namespace rules {

std::optional<ItemIcon> GetItemIcon(int rewardType, int id) {
  switch (rewardType) {
    case 1:
      return ItemIcon{"", "ui/lobby/Icon"};
    case 2:
      return ItemIcon{"", "ui/lobby/icon_zuanshi"};
    case 3:
      return ItemIcon{"", "ui/lobby/icon_danqi"};
    case 4:
      return ItemIcon{"Atlas/Common", "car" + std::to_string(id)};
    case 5:
      return ItemIcon{"", "ui/map/mini/" + std::to_string(id)};
    default:
      return std::nullopt;
  }
}

}  // namespace rules
