#pragma once
// The pictures the lobby names by resource path ("ui/lobby/Icon", "ui/car/3", "ui/map/2") come
// from our atlases under content/ui/Atlas; and the price line of a locked garage card.
#include <string>
#include <string_view>

#include "engine/ui/sprite.h"

namespace engine {
struct Services;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace menu {

// The sprite of a lobby picture path, or nullptr (with the loader's log line) when it has none.
engine::ui::SpritePtr LobbyPicture(const engine::Services& services, std::string_view path);
// The sprite `name` of the atlas `atlas` ("Atlas/Common", "Atlas/Car", "Atlas/Map").
engine::ui::SpritePtr AtlasSprite(const engine::Services& services, std::string_view atlas, std::string_view name);

// The garage picture of a vehicle ("vehicles") or map ("maps") row: its atlas sprite by id, else
// the preview drawn for it (art/<kind>/<name in lower case without blanks>/preview).
void ShowPreview(const engine::Services& services, engine::ui::Image& image, std::string_view atlas, int id,
                 std::string_view kind, std::string_view name);

// A label's text key: through its LocalizedComponent when it has one, else shown as given.
void ShowKey(engine::ui::Text* label, const std::string& key);
// Price texts are red while the player is short of the price, white otherwise.
engine::Color PriceColor(bool shortOfIt);

// The price-type icon path of an unlock kind: 1 coins, 2 gems, 3 videos, 4 sign-in days; "" otherwise.
std::string UnlockIconPath(int kind);

// Fills a card's price: the kind's icon and the amount; for videos "watched/amount". An entry that
// is always unlocked (or an unreadable code) leaves both untouched and returns false.
bool ShowUnlockPrice(const engine::Services& services, std::string_view unlockCode, int watched,
                     engine::ui::Image* icon, engine::ui::Text* price);

}  // namespace menu
