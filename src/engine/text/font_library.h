#pragma once
// Fonts by language. Every language gets an ordered chain of font faces: the face that suits
// its script first, then the others, so a glyph missing from one font is taken from the next.
// Opened fonts are kept per (face, pixel size, outline) for the life of the library.
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::text {

struct FontFace {
  std::string path;
  long index = 0;  // face inside a .ttc collection
  bool operator<(const FontFace& o) const { return std::tie(path, index) < std::tie(o.path, o.index); }
  bool operator==(const FontFace& o) const = default;
};

enum class Direction { LeftToRight, RightToLeft };

struct FontChain {
  std::vector<FontFace> faces;  // most suitable first
  Direction paragraph = Direction::LeftToRight;
};

// Where the system's Noto fonts live; a FontLibrary can be given other files for tests.
struct FontFiles {
  std::string latin = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
  std::string arabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
  std::string cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
};

// Faces inside NotoSansCJK-Regular.ttc.
enum CjkFace : long { kCjkJapanese = 0, kCjkKorean = 1, kCjkSimplified = 2, kCjkTraditional = 3 };

class FontLibrary {
 public:
  explicit FontLibrary(FontFiles files = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // `language` is a BCP-47 tag: "en", "ar", "ja", "ko", "zh-Hans", "zh-Hant" (also "zh-TW", "zh-HK").
  FontChain ChainFor(std::string_view language) const;

  // The opened font, or nullptr when the file cannot be opened (logged once per face).
  TTF_Font* Get(const FontFace& face, int pixel_size, int outline = 0);

  bool Ready() const { return ttf_ready_; }

 private:
  FontFiles files_;
  bool ttf_ready_ = false;
  std::map<std::tuple<FontFace, int, int>, TTF_Font*> open_;
};

}  // namespace engine::text
