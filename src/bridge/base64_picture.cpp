/*
 * Turns Base64 text into a sprite by passing it through checks of rising cost: decoded length, the
 * size the header declares, then a trial decode with SDL_image. The first check that fails fills
 * the error and returns with a null sprite. The sprite receives the encoded file bytes, not the
 * decoded pixels.
 */
#include "bridge/base64_picture.h"

#include <SDL_image.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "bridge/base64.h"

namespace QB {

namespace {

// There is no range check here: callers make sure that at + bytes lies within the text. The
// unsigned cast keeps bytes above 0x7F from being sign-extended; 01 00 gives 256.
uint32_t BigEndian(std::string_view b, std::size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// The width and height a PNG or JPEG header declares; nothing for any other kind of file.
std::optional<std::pair<uint32_t, uint32_t>> DeclaredSize(std::string_view b) {
  static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
  // The 8-byte signature and a 4-byte chunk length precede IHDR at 12; width and height follow at
  // 16 and 20, hence the 24 bytes.
  if (b.size() >= 24 && b.substr(0, 8) == kPng && b.substr(12, 4) == "IHDR")
    return std::pair{BigEndian(b, 16, 4), BigEndian(b, 20, 4)};
  if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
    return std::nullopt;
  // JPEG: walk the segments up to the first start-of-frame marker (C0-CF but not C4, C8, CC).
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
    const unsigned marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {
      // Moves one byte, so the second FF is tried as the start of the marker.
      ++at;  // fill byte
      continue;
    }
    const uint32_t length = BigEndian(b, at + 2, 2);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      // After marker and length come one precision byte, the height at 5 and the width at 7.
      // Height is stored first, so the pair reads them in swapped order.
      if (at + 9 > b.size()) return std::nullopt;
      return std::pair{BigEndian(b, at + 7, 2), BigEndian(b, at + 5, 2)};
    }
    if (length < 2) return std::nullopt;
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 leads
    // to 20.
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

DecodedPicture Base64StringToTexture([[maybe_unused]] int width, [[maybe_unused]] int height, std::string_view base64,
                                     PictureLimits limits) {
  DecodedPicture out;
  const std::optional<std::string> bytes = Base64Decode(base64, limits.maxBytes);
  if (!bytes) {
    out.error = "the picture is not Base64 text or is larger than " + std::to_string(limits.maxBytes) + " bytes";
    return out;
  }
  const auto size = DeclaredSize(*bytes);
  if (!size) {
    out.error = "the picture is neither PNG nor JPEG";
    return out;
  }
  const auto max = static_cast<uint32_t>(limits.maxSide);
  // At the default limit of 2048 a side, four bytes per pixel come to at most 16 MiB for the trial
  // decode.
  if (size->first == 0 || size->second == 0 || size->first > max || size->second > max) {
    out.error = "the picture is " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                " pixels; at most " + std::to_string(max) + " on a side are read";
    return out;
  }
  // SDL reads straight from the string without copying it, so the bytes must outlive the load. The
  // 1 passed to IMG_Load_RW makes it close the stream, on failure too.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!raw) {
    out.error = std::string("the picture cannot be read: ") + IMG_GetError();
    return out;
  }
  const int w = raw->w, h = raw->h;
  SDL_FreeSurface(raw);  // read once to refuse what does not decode; the sprite decodes again when drawn
  auto sprite = std::make_shared<engine::ui::Sprite>();
  sprite->name = "base64 picture";
  sprite->data = *bytes;
  sprite->size = {static_cast<float>(w), static_cast<float>(h)};
  out.sprite = std::move(sprite);
  return out;
}

}  // namespace QB
