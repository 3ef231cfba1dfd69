/*
 * Chooses the picture for a reward, a vehicle or a map and puts it into the caller's image. A
 * reward first tries the icon that the rules name for it; if that gives no sprite, vehicles and
 * maps go on to the same two functions the panels call directly, which end in ShowPreview. Those
 * two take 0-based indexes, while table ids and sprite names start at 1.
 */
#include "menu/item_picture.h"

#include "engine/ui/graphic.h"
#include "game/game_context.h"
#include "menu/lobby_art.h"
#include "rules/item_icon.h"
#include "tables/db_tool.h"

namespace menu {

void ShowCarPicture(const engine::Services& services, game::GameContext& game, engine::ui::Image& image, int carIndex) {
  // A missing row only costs the name used for the preview path; the atlas sprite is still tried
  // by id.
  const tables::tmpl_carEntity* car = DBTool::get_db_cars(game.tables).GetEntity(carIndex + 1);
  ShowPreview(services, image, "Atlas/Car", carIndex + 1, "vehicles", car ? car->name : "");
}

void ShowMapPicture(const engine::Services& services, game::GameContext& game, engine::ui::Image& image, int mapIndex) {
  const tables::tmpl_mapEntity* map = DBTool::get_db_maps(game.tables).GetEntity(mapIndex + 1);
  ShowPreview(services, image, "Atlas/Map", mapIndex + 1, "maps", map ? map->name : "");
}

void ShowRewardIcon(const engine::Services& services, game::GameContext& game, engine::ui::Image& image, int rewardType,
                    int id) {
  const std::optional<rules::ItemIcon> icon = rules::GetItemIcon(rewardType, id);
  engine::ui::SpritePtr sprite;
  // An empty atlas means that the sprite field holds a full lobby path, whose prefix selects the
  // atlas.
  if (icon)
    sprite =
        icon->atlas.empty() ? LobbyPicture(services, icon->sprite) : AtlasSprite(services, icon->atlas, icon->sprite);
  if (sprite) return image.SetSprite(sprite);
  // Vehicle id 3 becomes index 2 here and id 3 again inside ShowCarPicture; maps do the same.
  if (rewardType == 4) return ShowCarPicture(services, game, image, id - 1);
  if (rewardType == 5) return ShowMapPicture(services, game, image, id - 1);
  // Clears the image, so one that is reused does not keep the picture of an earlier reward.
  image.SetSprite(nullptr);
}

}  // namespace menu
