/*
 * Finds lobby sprites and fills images, labels and price lines with them. Lobby paths are
 * translated to an atlas and a sprite name, and AtlasSprite is the one place that asks the
 * resources manager for the sprite. ShowUnlockPrice joins the parts: it parses an unlock code,
 * maps its kind to an icon path and loads that through LobbyPicture.
 */
#include "menu/lobby_art.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/game_context.h"
#include "localization/localized_component.h"
#include "menu/resources_manager.h"
#include "rules/unlock_code.h"
#include "tables/db_tool.h"

namespace menu {

// Without a resources manager the answer is nullptr, the same as for a path no atlas covers, so
// callers have one case to handle.
engine::ui::SpritePtr AtlasSprite(const engine::Services& services, std::string_view atlas, std::string_view name) {
  ResourcesManager* resources = ResourcesOf(services);
  return resources ? resources->LoadSprite(atlas, name, true) : nullptr;
}

engine::ui::SpritePtr LobbyPicture(const engine::Services& services, std::string_view path) {
  // Longest prefix first: "ui/map/mini/" before "ui/map/".
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kAtlases{{
      {"ui/map/mini/", "Atlas/MapMini"},
      {"ui/task/icons/", "Atlas/TaskIcons"},
      {"ui/achieve/icons/", "Atlas/AchieveIcons"},
      {"ui/map/", "Atlas/Map"},
      {"ui/car/", "Atlas/Car"},
      {"ui/lobby/", "Atlas/Lobby"},
  }};
  // The first match wins and its prefix is cut off: "ui/car/3" asks Atlas/Car for "3". Were
  // "ui/map/" tried first, "ui/map/mini/2" would ask Atlas/Map for "mini/2".
  for (const auto& [prefix, atlas] : kAtlases)
    if (path.starts_with(prefix)) return AtlasSprite(services, atlas, path.substr(prefix.size()));
  return nullptr;
}

void ShowPreview(const engine::Services& services, engine::ui::Image& image, std::string_view atlas, int id,
                 std::string_view kind, std::string_view name) {
  if (engine::ui::SpritePtr s = AtlasSprite(services, atlas, std::to_string(id))) return image.SetSprite(s);
  std::string folder;
  // Turns "Big Truck" into "bigtruck". The cast to unsigned char is needed because std::tolower is
  // undefined for negative values, which bytes outside ASCII can have.
  for (char c : name)
    if (c != ' ') folder += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The fallback stores a path and no sprite, and the old sprite is dropped so that it does not
  // stay beside the new path.
  image.sprite = nullptr;
  image.spriteRef = "art/" + std::string(kind) + "/" + folder + "/preview";
}

void ShowKey(engine::ui::Text* label, const std::string& key) {
  if (!label) return;
  if (auto* loc = label->gameObject().GetComponent<localization::LocalizedComponent>())
    loc->SetKeyProperty(key);
  else
    label->text = key;
}

engine::Color PriceColor(bool shortOfIt) {
  return shortOfIt ? engine::Color{0.93f, 0.26f, 0.21f, 1} : engine::Color::White();
}

std::string UnlockIconPath(int kind) {
  switch (kind) {
    case rules::kUnlockCoins:
      return "ui/lobby/Icon";
    case rules::kUnlockGems:
      return "ui/lobby/icon_zuanshi";
    case rules::kUnlockVideos:
      return "ui/lobby/icon_ad";
    case rules::kUnlockSignIn:
      return "ui/lobby/icon_qiandao";
    default:
      return {};
  }
}

bool ShowUnlockPrice(const engine::Services& services, std::string_view unlockCode, int watched,
                     engine::ui::Image* icon, engine::ui::Text* price) {
  const rules::UnlockCode code = rules::ParseUnlockCode(unlockCode);
  // Kind and amount are dereferenced below, so a code without a price has to leave here first.
  if (!code.IsPriced()) return false;
  if (icon) icon->SetSprite(LobbyPicture(services, UnlockIconPath(*code.kind)));
  if (price) {
    const std::string amount =
        DBTool::StrToNumber(game::RequireContext(services).numbers, std::to_string(*code.amount));
    // Only video prices show progress: with 2 watched the text is "2/" and the amount. Other kinds
    // show the amount alone.
    price->text = *code.kind == rules::kUnlockVideos ? game::FormatN0(services, watched) + "/" + amount : amount;
  }
  return true;
}

}  // namespace menu
