#include "engine/text/text_layout.h"

#include <SDL_ttf.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/ubidi.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <memory>

namespace engine::text {
namespace {

// Kana, Hangul and Han need no contextual shaping; keeping them in one piece avoids
// splitting Japanese into dozens of tiny pieces.
UScriptCode ScriptGroup(UScriptCode s) {
  switch (s) {
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_KATAKANA_OR_HIRAGANA:
    case USCRIPT_BOPOMOFO:
    case USCRIPT_HANGUL:
      return USCRIPT_HAN;
    default:
      return s;
  }
}

bool IsNeutral(UScriptCode s) { return s == USCRIPT_COMMON || s == USCRIPT_INHERITED || s == USCRIPT_UNKNOWN; }

std::string Utf8(const icu::UnicodeString& s, int32_t start, int32_t end) {
  std::string out;
  s.tempSubStringBetween(start, end).toUTF8String(out);
  return out;
}

struct Resolved {
  std::vector<TTF_Font*> fonts;  // per UTF-16 unit
  std::vector<UScriptCode> scripts;
};

// The fonts of a chain at one size, each opened only when a character is not in the ones before
// it: most texts need the first face alone, and opening the CJK collection at every size took
// tens of milliseconds of start-up each.
class LazyChain {
 public:
  LazyChain(FontLibrary& fonts, std::vector<FontFace> faces, int size)
      : fonts_(&fonts), faces_(std::move(faces)), size_(size) {}
  std::size_t Size() const { return faces_.size(); }
  // nullptr when the face cannot be opened.
  TTF_Font* At(std::size_t k) const { return fonts_->Get(faces_[k], size_); }
  // The first face that opens.
  TTF_Font* Front() const {
    for (std::size_t k = 0; k < faces_.size(); ++k)
      if (TTF_Font* f = At(k)) return f;
    return nullptr;
  }

 private:
  FontLibrary* fonts_;
  std::vector<FontFace> faces_;
  int size_;
};

// Picks a font and a script for every character: the first font of the chain that has the glyph;
// neutral characters (spaces, digits, punctuation) stay with the font of their neighbour when it can.
Resolved Resolve(const icu::UnicodeString& text, const LazyChain& chain) {
  const int32_t n = text.length();
  TTF_Font* const front = chain.Front();
  Resolved r{std::vector<TTF_Font*>(n, front), std::vector<UScriptCode>(n, USCRIPT_COMMON)};
  TTF_Font* prev_font = nullptr;
  UScriptCode prev_script = USCRIPT_COMMON;
  for (int32_t i = 0; i < n;) {
    const UChar32 cp = text.char32At(i);
    const int32_t len = U16_LENGTH(cp);
    UErrorCode err = U_ZERO_ERROR;
    UScriptCode script = ScriptGroup(uscript_getScript(cp, &err));
    TTF_Font* font = nullptr;
    if (IsNeutral(script) && prev_font && TTF_GlyphIsProvided32(prev_font, static_cast<Uint32>(cp))) {
      font = prev_font;
    } else {
      for (std::size_t k = 0; k < chain.Size() && !font; ++k) {
        TTF_Font* f = chain.At(k);
        if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) font = f;
      }
      if (!font) font = prev_font ? prev_font : front;
    }
    if (IsNeutral(script)) script = prev_script;
    for (int32_t k = 0; k < len && i + k < n; ++k) {
      r.fonts[i + k] = font;
      r.scripts[i + k] = script;
    }
    prev_font = font;
    prev_script = script;
    i += len;
  }
  // Leading neutrals take the script of the first real letter.
  UScriptCode first = USCRIPT_COMMON;
  for (auto s : r.scripts) {
    if (!IsNeutral(s)) {
      first = s;
      break;
    }
  }
  for (auto& s : r.scripts) {
    if (!IsNeutral(s)) break;
    s = first;
  }
  return r;
}

std::string ScriptName(UScriptCode s) {
  if (IsNeutral(s)) return "Latn";
  const char* name = uscript_getShortName(s);
  return name ? name : "Latn";
}

struct Paragraph {
  icu::UnicodeString text;
  Resolved resolved;
  TTF_Font* primary = nullptr;  // the chain's first font
  UBiDiLevel base_level = 0;
};

int Ascent(TTF_Font* f) { return f ? TTF_FontAscent(f) : 0; }
int Descent(TTF_Font* f) { return f ? -TTF_FontDescent(f) : 0; }

// The visual pieces of text[start, end) (trailing whitespace excluded by the caller).
TextLine BuildLine(const Paragraph& p, int32_t start, int32_t end) {
  TextLine line;
  TTF_Font* primary = p.primary;
  line.ascent = Ascent(primary);
  int descent = Descent(primary);
  if (end > start) {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_openSized(end - start, 0, &err), &ubidi_close);
    const UChar* buf = p.text.getBuffer() + start;
    ubidi_setPara(bidi.get(), buf, end - start, p.base_level, nullptr, &err);
    const int32_t runs = U_SUCCESS(err) ? ubidi_countRuns(bidi.get(), &err) : 0;
    int x = 0;
    for (int32_t r = 0; r < runs && U_SUCCESS(err); ++r) {
      int32_t logical = 0, length = 0;
      const UBiDiDirection dir = ubidi_getVisualRun(bidi.get(), r, &logical, &length);
      const Direction d = dir == UBIDI_RTL ? Direction::RightToLeft : Direction::LeftToRight;
      // Pieces of one font and script, in logical order; placed right to left for an RTL run.
      std::vector<TextPiece> pieces;
      for (int32_t i = start + logical, stop = start + logical + length; i < stop;) {
        int32_t j = i + 1;
        while (j < stop && p.resolved.fonts[j] == p.resolved.fonts[i] && p.resolved.scripts[j] == p.resolved.scripts[i])
          ++j;
        TextPiece piece;
        piece.utf8 = Utf8(p.text, i, j);
        piece.font = p.resolved.fonts[i];
        piece.script = ScriptName(p.resolved.scripts[i]);
        piece.direction = d;
        piece.width = MeasurePiece(piece.font, piece.utf8, piece.script, d);
        piece.ascent = Ascent(piece.font);
        line.ascent = std::max(line.ascent, piece.ascent);
        descent = std::max(descent, Descent(piece.font));
        pieces.push_back(std::move(piece));
        i = j;
      }
      if (d == Direction::RightToLeft) std::reverse(pieces.begin(), pieces.end());
      for (auto& piece : pieces) {
        piece.x = x;
        x += piece.width;
        line.pieces.push_back(std::move(piece));
      }
    }
    line.width = x;
  }
  line.height = line.ascent + descent;
  return line;
}

bool IsSpace(UChar c) { return c == ' ' || c == '\t' || c == 0x3000 || c == '\n' || c == '\r' || c == 0x2028; }

int32_t TrimEnd(const icu::UnicodeString& t, int32_t start, int32_t end) {
  while (end > start && IsSpace(t.charAt(end - 1))) --end;
  return end;
}

int LineWidth(const Paragraph& p, int32_t start, int32_t end) {
  return BuildLine(p, start, TrimEnd(p.text, start, end)).width;
}

}  // namespace

int MeasurePiece(TTF_Font* font, const std::string& utf8, const std::string& script, Direction dir) {
  if (!font || utf8.empty()) return 0;
  TTF_SetFontDirection(font, dir == Direction::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, script.c_str());
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

TextLayout LayOut(FontLibrary& fonts, std::string_view utf8, const TextStyle& style) {
  TextLayout layout;
  const FontChain chain = fonts.ChainFor(style.language);
  layout.paragraph = chain.paragraph;
  Paragraph p;
  p.text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  const LazyChain fonts_of_chain(fonts, chain.faces, style.size);
  p.primary = fonts_of_chain.Front();
  p.resolved = Resolve(p.text, fonts_of_chain);
  // The first strong letter decides; an untranslated English text in Arabic still reads left to right.
  p.base_level = chain.paragraph == Direction::RightToLeft ? UBIDI_DEFAULT_RTL : UBIDI_DEFAULT_LTR;

  // Line break opportunities from ICU, honouring the language's rules (CJK breaks between ideographs).
  UErrorCode err = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaker(
      icu::BreakIterator::createLineInstance(icu::Locale::forLanguageTag(style.language, err), err));
  if (U_FAILURE(err) || !breaker) {
    err = U_ZERO_ERROR;
    breaker.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), err));
  }
  std::vector<std::pair<int32_t, int32_t>> ranges;  // [start, end) per line
  const int32_t n = p.text.length();
  if (breaker && U_SUCCESS(err)) {
    breaker->setText(p.text);
    int32_t line_start = 0, last_fit = -1;
    for (int32_t b = breaker->next(); b != icu::BreakIterator::DONE; b = breaker->next()) {
      const bool hard = breaker->getRuleStatus() >= UBRK_LINE_HARD && b < n;
      if (style.wrap_width > 0 && LineWidth(p, line_start, b) > style.wrap_width && last_fit > line_start) {
        ranges.emplace_back(line_start, last_fit);
        line_start = last_fit;
      }
      last_fit = b;
      if (hard) {
        ranges.emplace_back(line_start, b);
        line_start = b;
        last_fit = -1;
      }
    }
    ranges.emplace_back(line_start, n);
  } else {
    ranges.emplace_back(0, n);
  }

  for (auto [s, e] : ranges) {
    TextLine line = BuildLine(p, s, TrimEnd(p.text, s, e));
    layout.width = std::max(layout.width, line.width);
    layout.lines.push_back(std::move(line));
  }
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const auto& line = layout.lines[i];
    layout.height += i + 1 < layout.lines.size() ? static_cast<int>(line.height * style.line_spacing) : line.height;
  }
  return layout;
}

}  // namespace engine::text
