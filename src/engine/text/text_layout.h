#pragma once
// Lays a UTF-8 text out for drawing: splits it into lines with ICU's line breaker, each line
// into visual runs with ICU's bidi algorithm (so digits inside Arabic keep their left-to-right
// order), and each run into pieces of one font and one script for HarfBuzz shaping.
#include <SDL_pixels.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_library.h"

namespace engine::text {

enum class Align { Left, Center, Right };

struct TextStyle {
  std::string language = "en";  // BCP-47 tag, picks the font chain and the line-break rules
  int size = 32;                // pixel size
  SDL_Color color{255, 255, 255, 255};
  int outline = 0;  // outline thickness in pixels, 0 = none
  SDL_Color outline_color{0, 0, 0, 255};
  int wrap_width = 0;  // wrap lines longer than this many pixels; 0 = never wrap (hard breaks still count)
  Align align = Align::Left;
  float line_spacing = 1.0f;
};

// One piece of a line: a single font, script and direction, already in visual position.
struct TextPiece {
  std::string utf8;  // logical order; SDL_ttf/HarfBuzz shapes and orders it by `direction`
  TTF_Font* font = nullptr;
  std::string script;  // ISO 15924 code for HarfBuzz ("Latn", "Arab", "Hani", ...)
  Direction direction = Direction::LeftToRight;
  int x = 0;  // left edge within the line
  int width = 0;
  int ascent = 0;
};

struct TextLine {
  std::vector<TextPiece> pieces;  // left to right on screen
  int width = 0;
  int ascent = 0;
  int height = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  int width = 0;  // widest line, outline not included
  int height = 0;
  Direction paragraph = Direction::LeftToRight;
};

// Measures `utf8` with the given font as HarfBuzz shapes it (script and direction set first).
int MeasurePiece(TTF_Font* font, const std::string& utf8, const std::string& script, Direction dir);

TextLayout LayOut(FontLibrary& fonts, std::string_view utf8, const TextStyle& style);

}  // namespace engine::text
