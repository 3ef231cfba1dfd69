/*
 * Builds the page orders of vehicles and maps and converts between pages and table indexes. Both
 * sorts split the row indexes by unlock state and join the two groups, so each row appears exactly
 * once. EntryAt and PageOf undo each other on such an order, and both answer -1 for a miss.
 */
#include "menu/garage_order.h"

#include <algorithm>

#include "game/game_context.h"
#include "rules/db_tool_rules.h"

namespace menu {

using analytics::DataDotController;
using profile::GameData;
using profile::PlayerData;

std::vector<int> SortCars(game::GameContext& ctx) {
  const auto& rows = DBTool::get_db_cars(ctx.tables).Table;
  std::vector<int> unlocked, locked;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    (DBTool::IsCarUnLock(ctx, rows[static_cast<std::size_t>(i)]) ? unlocked : locked).push_back(i);
  auto byOrder = [&rows](int a, int b) {
    return rows[static_cast<std::size_t>(a)].order < rows[static_cast<std::size_t>(b)].order;
  };
  std::stable_sort(unlocked.begin(), unlocked.end(), byOrder);
  std::stable_sort(locked.begin(), locked.end(), byOrder);
  // For `order` values 3, 1, 2, 0 with vehicles 0 and 2 unlocked, the groups sort to {2, 0} and
  // {3, 1}, and the pages become {2, 0, 3, 1}.
  unlocked.insert(unlocked.end(), locked.begin(), locked.end());
  return unlocked;
}

std::vector<int> SortMaps(game::GameContext& ctx) {
  const auto& rows = DBTool::get_db_maps(ctx.tables).Table;
  std::vector<int> unlocked, locked;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    (DBTool::IsMapUnLock(ctx, rows[static_cast<std::size_t>(i)]) ? unlocked : locked).push_back(i);
  unlocked.insert(unlocked.end(), locked.begin(), locked.end());
  return unlocked;
}

int EntryAt(const std::vector<int>& order, int index) {
  return index >= 0 && index < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(index)] : -1;
}

int PageOf(const std::vector<int>& order, int entry) {
  auto it = std::find(order.begin(), order.end(), entry);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace menu
