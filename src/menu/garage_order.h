#pragma once
// The page order of the garage lists: owned entries first. Vehicles keep the table's `order`
// within each group (stable); maps keep their table order.
#include <vector>

namespace game {
class GameContext;
}

namespace menu {

// 0-based vehicle indexes in page order.
std::vector<int> SortCars(game::GameContext& ctx);
// 0-based map indexes in page order.
std::vector<int> SortMaps(game::GameContext& ctx);
// The entry `index` of `order`, or -1 outside it.
int EntryAt(const std::vector<int>& order, int index);
// The page of `entry` in `order`, or -1.
int PageOf(const std::vector<int>& order, int entry);

}  // namespace menu
