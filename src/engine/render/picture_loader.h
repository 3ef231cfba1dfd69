#pragma once
// Turns picture files into ARGB8888 surfaces: an SVG rasterised at a pixel height, a PNG at its
// own size. With a cache folder set (in the writable folder), an SVG rasterised once is kept
// there as plain pixels keyed by the file's SHA-256 and the height, and read back on later
// starts instead of being rasterised again: reading is many times cheaper than rasterising.
//
// Beside a kept raster the folder also keeps what of it is filled (its TextureCoverage, same key),
// so a later start skips that scan of every pixel too.
//
// Load may run on several threads at once (the cache files are written under a temporary name
// and renamed into place).
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/texture_coverage.h"

namespace engine {

class PictureLoader {
 public:
  // Above this many bytes of cache files, the oldest go when the folder is set.
  static constexpr std::uintmax_t kDefaultMaxCacheBytes = 96u << 20;

  // Empty: no cache. The folder is made when the first picture is written.
  void SetCacheFolder(std::filesystem::path folder, std::uintmax_t max_bytes = kDefaultMaxCacheBytes);
  const std::filesystem::path& CacheFolder() const { return folder_; }

  // An ARGB8888 surface the caller frees; nullptr when the bytes are no picture. `height` <= 0
  // gives an SVG at its own size; a PNG is always at its own size.
  SDL_Surface* Load(std::string_view bytes, bool svg, int height) const;

  // Whether Load of an SVG at that height will read it from the cache folder.
  bool IsCached(std::string_view bytes, int height) const;
  // The cache file of an SVG's bytes at a height (whether or not it exists yet).
  std::filesystem::path CacheFile(std::string_view bytes, int height) const;

  // TextureCoverage::Of(pixels, column) for the SVG `bytes` rasterised at `height` (`pixels`, as
  // Load gave it). Read from the cache folder when it was worked out for the raster file kept
  // there now, by this build's coverage code and with the same column; else worked out and kept.
  TextureCoverage Coverage(std::string_view bytes, int height, SDL_Surface* pixels, int column = 16) const;
  // The coverage file beside CacheFile(bytes, height).
  std::filesystem::path CoverageFile(std::string_view bytes, int height) const;

 private:
  SDL_Surface* ReadCached(const std::filesystem::path& file) const;
  void WriteCached(const std::filesystem::path& file, SDL_Surface* argb) const;
  std::optional<TextureCoverage> ReadCoverage(const std::filesystem::path& file, const std::string& raster_stamp,
                                              int column) const;

  std::filesystem::path folder_;
};

// Every pixel fully opaque (a surface without alpha is): such a picture may be drawn without blending.
bool IsOpaqueSurface(SDL_Surface* s);

// Natural size without decoding: the <svg> element's width and height (or its viewBox), a PNG's
// header. False when it cannot be told that way (decode the picture to learn it).
bool PeekPictureSize(std::string_view bytes, bool svg, int& w, int& h);

}  // namespace engine
