/*
 * Turns a language tag into an ordered list of font faces and opens those faces on request.
 * ChainFor only builds the list and touches no font file; Get does the opening and caches each
 * result. The library owns the cached fonts, so callers must not close them or use them after it
 * is destroyed.
 */
#include "engine/text/font_library.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

namespace engine::text {

FontLibrary::FontLibrary(FontFiles files) : files_(std::move(files)) {
  ttf_ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;  // TTF_Init counts, TTF_Quit below balances it
  if (!ttf_ready_) spdlog::error("TTF_Init failed: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit; failed opens sit in the map as null and are skipped.
  for (auto& [key, font] : open_) {
    if (font) TTF_CloseFont(font);
  }
  if (ttf_ready_) TTF_Quit();
}

FontChain FontLibrary::ChainFor(std::string_view language) const {
  const std::string lang(language);
  // Prefix match, case-sensitive: "ar-EG" counts as "ar".
  auto starts = [&](std::string_view p) { return lang.rfind(p, 0) == 0; };
  FontChain chain;
  const FontFace latin{files_.latin, 0};
  const FontFace arabic{files_.arabic, 0};
  auto cjk = [&](long face) { return FontFace{files_.cjk, face}; };
  if (starts("ar") || starts("fa") || starts("ur")) {
    chain.paragraph = Direction::RightToLeft;
    chain.faces = {arabic, latin, cjk(kCjkSimplified)};
  } else if (starts("ja")) {
    chain.faces = {cjk(kCjkJapanese), latin, arabic};
  } else if (starts("ko")) {
    chain.faces = {cjk(kCjkKorean), latin, arabic};
  } else if (starts("zh")) {
    // "zh-Hant" and "zh-TW" pick the traditional face; plain "zh" gets the simplified one.
    const bool traditional = lang.find("Hant") != std::string::npos || lang.find("TW") != std::string::npos ||
                             lang.find("HK") != std::string::npos || lang.find("MO") != std::string::npos;
    chain.faces = {cjk(traditional ? kCjkTraditional : kCjkSimplified), latin, arabic};
  } else {
    chain.faces = {latin, arabic, cjk(kCjkSimplified)};
  }
  return chain;
}

TTF_Font* FontLibrary::Get(const FontFace& face, int pixel_size, int outline) {
  if (!ttf_ready_ || pixel_size <= 0) return nullptr;
  // The outline is set on the font object itself, so each outline width needs its own opened font.
  const auto key = std::make_tuple(face, pixel_size, outline);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixel_size, face.index);
  if (!font) {
    spdlog::error("font not found: {} #{} ({})", face.path, face.index, TTF_GetError());
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
  }
  open_.emplace(key, font);  // a failed open is remembered too, so it is not retried every frame
  return font;
}

}  // namespace engine::text
