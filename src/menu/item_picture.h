#pragma once
// Pictures of rewards, vehicles and maps as the progression panels show them.
namespace engine {
struct Services;
}
namespace engine::ui {
class Image;
}
namespace game {
class GameContext;
}

namespace menu {

// The picture of a vehicle (0-based index) or a map: its atlas sprite, else its garage preview.
void ShowCarPicture(const engine::Services& services, game::GameContext& game, engine::ui::Image& image, int carIndex);
void ShowMapPicture(const engine::Services& services, game::GameContext& game, engine::ui::Image& image, int mapIndex);
// The picture of a reward code (DBTool::GetItemIcon: 1 coins, 2 gems, 3 nitrogen, 4 vehicle id,
// 5 map id). A vehicle or map the atlases lack shows its garage preview; an unknown code shows none.
void ShowRewardIcon(const engine::Services& services, game::GameContext& game, engine::ui::Image& image, int rewardType,
                    int id);

}  // namespace menu
