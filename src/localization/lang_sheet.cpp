/*
 * Draws one row per language into a surface in memory and saves it as a PNG. WriteLanguageSheet
 * goes through the languages in enum order, gets each text from SampleLine and composites it
 * beside the language's name. The language is passed explicitly to each lookup.
 */
#include "localization/lang_sheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "engine/text/text_renderer.h"
#include "localization/language_source.h"
#include "tables/number_text.h"

namespace localization {
namespace {
constexpr const char* kSampleKey = "等级:{0}达到:{1}m";
constexpr int kWidth = 1400, kRowHeight = 64, kNameWidth = 400, kMargin = 24;
}  // namespace

std::string SampleLine(LocalizedManager& manager, LanguageEnum lang) {
  const tables::NumberText numbers(NumberLocaleOf(lang));
  // {0} takes "12" and {1} the number grouped for this language, so parameters and separators show
  // in the same line.
  std::string line = FormatText(manager.GetContentFor(kSampleKey, lang), {"12", numbers.FormatN0(1234567)});
  line += "  ·  " + manager.GetContentFor("买", lang) + " " + numbers.FormatN0(250000);
  return line;
}

bool WriteLanguageSheet(const std::string& png_path, LocalizedManager& manager, engine::text::TextRenderer& text) {
  // 24 * 2 + 64 * 26 gives a sheet 1712 pixels high; another language makes it grow by one row.
  const int height = kMargin * 2 + kRowHeight * kLanguageCount;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> sheet(
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, height, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
  if (!sheet) return false;
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 250, 248, 240, 255));
  for (int i = 0; i < kLanguageCount; ++i) {
    const auto lang = static_cast<LanguageEnum>(i);
    const LanguageInfo& info = kLanguages[static_cast<std::size_t>(i)];
    // Row 3 starts at 24 + 3 * 64 = 216.
    const int top = kMargin + i * kRowHeight;
    // Odd rows get a darker band so neighbouring lines are easy to tell apart.
    if (i % 2 == 1) {
      SDL_Rect band{0, top, kWidth, kRowHeight};
      SDL_FillRect(sheet.get(), &band, SDL_MapRGBA(sheet->format, 236, 232, 222, 255));
    }
    engine::text::TextStyle name_style;
    name_style.size = 26;
    name_style.color = SDL_Color{90, 84, 110, 255};
    engine::text::TextStyle line_style;
    line_style.language = std::string(info.tag);
    line_style.size = 34;
    line_style.color = SDL_Color{43, 40, 64, 255};
    // 1400 - 400 - 48 leaves 952 pixels, the space between the name column and the right margin.
    const int line_w = kWidth - kNameWidth - 2 * kMargin;
    line_style.wrap_width = line_w;
    // Right-to-left languages read from the right edge.
    line_style.align = info.tag == "ar" ? engine::text::Align::Right : engine::text::Align::Left;
    auto name = text.Render(std::to_string(i) + "  " + std::string(info.name) + " (" + std::string(info.column) + ")",
                            name_style);
    auto line = text.Render(SampleLine(manager, lang), line_style);
    if (name) engine::text::CompositeOver(sheet.get(), name.get(), kMargin, top + (kRowHeight - name->h) / 2);
    // A text that could not be rendered leaves its part of the row blank and the sheet continues.
    // A line taller than the row starts at the row's top: a height of 80 would give -8, which is
    // raised to 0.
    if (line)
      engine::text::CompositeOver(sheet.get(), line.get(), kMargin + kNameWidth,
                                  top + std::max(0, (kRowHeight - line->h) / 2));
  }
  // IMG_SavePNG returns 0 on success.
  return IMG_SavePNG(sheet.get(), png_path.c_str()) == 0;
}

}  // namespace localization
