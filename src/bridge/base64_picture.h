#pragma once
// A picture sent as Base64 text (a leaderboard player's icon): PNG or JPEG bytes decoded into a
// sprite. Sizes are capped before anything is decoded, so a hostile or broken answer cannot make
// the game allocate without bound: the text by its length, the picture by the width and height its
// header declares.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/ui/sprite.h"

namespace QB {

struct DecodedPicture {
  engine::ui::SpritePtr sprite;  // null on error
  std::string error;             // why not, for the caller to show or log
};

struct PictureLimits {
  std::size_t maxBytes = 4u << 20;  // decoded bytes
  int maxSide = 2048;               // pixels, width and height each
};

// `width` and `height` are the size a picture starts with before its image is read; as the image's
// own size always replaces them, the sprite has the image's size.
DecodedPicture Base64StringToTexture(int width, int height, std::string_view base64, PictureLimits limits = {});

}  // namespace QB
