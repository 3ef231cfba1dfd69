/*
 * Turns encoded pictures into ARGB8888 surfaces and keeps rasterised SVGs, with the coverage
 * worked out from them, in a folder on disk. Load names a cache file by content hash and height,
 * tries to read it, and otherwise decodes and writes it. Coverage stores its result beside that
 * raster and ties it to the raster's size and write time, so it keeps nothing until the raster
 * file exists. Unusable cache files lead back to the full work, and without SetCacheFolder nothing
 * is kept.
 */
#include "engine/render/picture_loader.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/assets/sha256.h"

namespace engine {

namespace {

// "CRPX" + format version, then width and height (little-endian 32 bits), then the rows.
constexpr std::array<char, 8> kMagic = {'C', 'R', 'P', 'X', '0', '0', '0', '1'};
constexpr std::size_t kHeaderBytes = kMagic.size() + 8;
// Limits the surface ReadCached will allocate on the word of a file's header.
constexpr int kMaxSide = 16384;

void PutU32(char* out, std::uint32_t v) {
  // Low byte first whatever the machine's own order: 300 is written as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t GetU32(const char* in) {
  std::uint32_t v = 0;
  // The step through unsigned char matters where char is signed: a byte of 0x80 or more would
  // otherwise sign-extend and set all the higher bits.
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return v;
}

// "CRCV" + format version, then length-prefixed texts and little-endian numbers (see WriteCoverage).
constexpr std::array<char, 8> kCoverageMagic = {'C', 'R', 'C', 'V', '0', '0', '0', '1'};
// A hash of the coverage code this build was made with (the build sets it), so a result kept by
// another build's code is worked out again rather than trusted.
#ifndef CRESTLINE_COVERAGE_STAMP
#define CRESTLINE_COVERAGE_STAMP "unknown"
#endif
constexpr std::size_t kMaxCoverageItems = 1u << 20;

// The raster file as it is now: a coverage kept for another write of it is stale.
std::string RasterStamp(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // An empty stamp tells Coverage that there is no raster to keep a result beside.
  if (ec) return {};
  const auto when = std::filesystem::last_write_time(file, ec);
  if (ec) return {};
  return std::to_string(size) + "@" + std::to_string(when.time_since_epoch().count());
}

// Appends fields with no names or tags, so the reader must take them in exactly the order they
// were written.
class CoverageWriter {
 public:
  void U32(std::uint32_t v) {
    char b[4];
    PutU32(b, v);
    out.append(b, 4);
  }
  void I32(int v) { U32(static_cast<std::uint32_t>(v)); }
  void Byte(Uint8 v) { out += static_cast<char>(v); }
  void Color(SDL_Color c) {
    for (const Uint8 v : {c.r, c.g, c.b, c.a}) Byte(v);
  }
  void Text(std::string_view t) {
    U32(static_cast<std::uint32_t>(t.size()));
    out.append(t);
  }
  std::string out;
};

// Reads what CoverageWriter wrote, checking the remaining length before each access. It only views
// the bytes, so the string behind `in` must outlive it.
class CoverageReader {
 public:
  explicit CoverageReader(std::string_view in) : in_(in) {}
  bool U32(std::uint32_t& v) {
    if (!Take(4)) return false;
    // Take has already moved past the four bytes, so they lie just behind at_.
    v = GetU32(in_.data() + at_ - 4);
    return true;
  }
  bool I32(int& v) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<int>(u);
    return true;
  }
  bool Byte(Uint8& v) {
    if (!Take(1)) return false;
    v = static_cast<Uint8>(in_[at_ - 1]);
    return true;
  }
  bool Color(SDL_Color& c) { return Byte(c.r) && Byte(c.g) && Byte(c.b) && Byte(c.a); }
  bool Text(std::string& t) {
    std::uint32_t n = 0;
    if (!U32(n) || !Take(n)) return false;
    t.assign(in_.substr(at_ - n, n));
    return true;
  }
  bool Count(std::size_t& n) {
    std::uint32_t v = 0;
    // Refuses an absurd count from a damaged file before the caller starts looping over it.
    if (!U32(v) || v > kMaxCoverageItems) return false;
    n = v;
    return true;
  }
  bool AtEnd() const { return at_ == in_.size(); }

 private:
  bool Take(std::size_t n) {
    // at_ never passes the end, so this subtraction cannot wrap, whereas at_ + n could. With 10
    // bytes and at_ at 8, a request for 4 is refused because only 2 remain.
    if (in_.size() - at_ < n) return false;
    at_ += n;
    return true;
  }
  std::string_view in_;
  std::size_t at_ = 0;
};

// The layout here and the reads in ReadCoverage must change together. The two stamps and the
// column come first, so a stale file is recognised before its pieces are parsed.
std::string CoverageBytes(const TextureCoverage& c, const std::string& raster_stamp, int column) {
  CoverageWriter w;
  w.out.append(kCoverageMagic.data(), kCoverageMagic.size());
  w.Text(CRESTLINE_COVERAGE_STAMP);
  w.Text(raster_stamp);
  w.I32(column);
  w.I32(c.width);
  w.I32(c.height);
  w.U32(static_cast<std::uint32_t>(c.pieces.size()));
  for (const TextureCoverage::Piece& p : c.pieces) {
    for (const int v : {p.rect.x, p.rect.y, p.rect.w, p.rect.h}) w.I32(v);
    w.Byte(p.opaque ? 1 : 0);
  }
  w.U32(static_cast<std::uint32_t>(c.gradient_stops.size()));
  for (const TextureCoverage::Stop& s : c.gradient_stops) {
    std::uint32_t bits = 0;
    static_assert(sizeof(bits) == sizeof(s.y));
    // Stores the number's exact bits, so it comes back without the rounding a text form could
    // bring.
    std::memcpy(&bits, &s.y, sizeof bits);
    w.U32(bits);
    w.Color(s.color);
  }
  w.Byte(c.vertical_gradient ? 1 : 0);
  w.Color(c.top);
  w.Color(c.bottom);
  // A member of a local is not moved implicitly on return, so without std::move the whole string
  // would be copied.
  return std::move(w.out);
}

// Writes a file under a temporary name of this call's own and renames it into place when whole,
// so a reader (another thread, a later start) never sees half a file. `body` returns whether it
// wrote everything. An unwritable folder only costs the speed-up.
template <typename Body>
void WriteWhole(const std::filesystem::path& file, Body body) {
  std::error_code ec;
  // A failure here is left to show itself when the temporary file cannot be opened.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Gives calls running at once in this process different temporary names, even for the same
  // target.
  static std::atomic<unsigned> serial{0};
  const auto tmp = file.parent_path() / (file.filename().string() + ".tmp" + std::to_string(serial++));
  {
    // The enclosing block closes the stream before the rename, so buffered bytes are flushed and
    // platforms that refuse to rename an open file can do it.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    body(out);
    // Success is judged by the stream's own state after `body` has run; a failed write never
    // reaches the real name.
    if (!out) {
      out.close();
      std::filesystem::remove(tmp, ec);
      return;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) std::filesystem::remove(tmp, ec);
}

// Takes over the surface passed in: it is either returned as it is or freed after conversion, so
// callers must go on with the result alone. Null passes through, and a failed conversion also
// gives null.
SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

SDL_Surface* Decode(std::string_view bytes, bool svg, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // A width of 0 makes SDL_image derive it from the height and keep the proportions. A height of 0
  // or less loads the SVG at its natural size. The final 0 leaves closing `rw` to this function.
  SDL_Surface* s = svg && height > 0 ? IMG_LoadSizedSVG_RW(rw, 0, height) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  return ToArgb(s);
}

}  // namespace

void PictureLoader::SetCacheFolder(std::filesystem::path folder, std::uintmax_t max_bytes) {
  folder_ = std::move(folder);
  // An empty folder turns caching off, since CacheFile then returns an empty path.
  if (folder_.empty()) return;
  // Keep the folder within its size: the oldest files go first.
  std::error_code ec;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::directory_entry>> files;
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    total += entry.file_size(ec);
    files.emplace_back(entry.last_write_time(ec), entry);
  }
  if (total <= max_bytes) return;
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [when, entry] : files) {
    // Trimming goes on to three quarters of the limit, so the next few files do not push it over
    // again at once. With a limit of 100 MB and 120 MB present, the oldest files go until 75 MB or
    // less remain.
    if (total <= max_bytes * 3 / 4) break;
    const std::uintmax_t size = entry.file_size(ec);
    // A file that could not be removed still counts towards the total, so newer ones are removed
    // in its place.
    if (std::filesystem::remove(entry.path(), ec)) total -= size;
  }
}

std::filesystem::path PictureLoader::CacheFile(std::string_view bytes, int height) const {
  if (folder_.empty()) return {};
  const std::string hash = Sha256Hex(bytes);
  if (hash.empty()) return {};
  // Hashing the content means an edited picture gets a new name and never meets its old raster.
  // The height is part of the name because each size is a separate raster.
  return folder_ / (hash + "-" + std::to_string(height) + ".px");
}

bool PictureLoader::IsCached(std::string_view bytes, int height) const {
  // Clamps as Load does, so every height at or below zero names the same natural-size file. Only
  // existence is checked; a damaged file still counts as cached here.
  const std::filesystem::path file = CacheFile(bytes, std::max(height, 0));
  std::error_code ec;
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

// Returns a new surface that the caller must free, or null when the bytes cannot be decoded. A
// cache file that ReadCached rejects is replaced by the fresh raster.
SDL_Surface* PictureLoader::Load(std::string_view bytes, bool svg, int height) const {
  // Only rasterised SVGs are kept: a PNG decodes about as fast as its cache file would read.
  const std::filesystem::path file = svg ? CacheFile(bytes, std::max(height, 0)) : std::filesystem::path();
  if (!file.empty())
    if (SDL_Surface* cached = ReadCached(file)) return cached;
  SDL_Surface* s = Decode(bytes, svg, height);
  if (s && !file.empty()) WriteCached(file, s);
  return s;
}

SDL_Surface* PictureLoader::ReadCached(const std::filesystem::path& file) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::array<char, kHeaderBytes> header{};
  // A changed file layout needs new magic bytes, because this comparison is what turns older files
  // away.
  if (!in.read(header.data(), header.size()) || !std::equal(kMagic.begin(), kMagic.end(), header.begin())) {
    spdlog::warn("picture cache file {} is not one of ours; rasterising again", file.string());
    return nullptr;
  }
  const std::uint32_t w = GetU32(header.data() + kMagic.size()), h = GetU32(header.data() + kMagic.size() + 4);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
    spdlog::warn("picture cache file {} has a bad size {}x{}; rasterising again", file.string(), w, h);
    return nullptr;
  }
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  bool ok = true;
  // Rows are read one by one because a surface's pitch may be wider than its pixels, while the
  // file holds no padding: a row 3 pixels wide is 12 bytes.
  for (int y = 0; y < s->h && ok; ++y)
    ok = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                                   static_cast<std::streamsize>(row)));
  // A file cut short or with bytes left over was not written by us whole.
  if (ok) ok = in.peek() == std::char_traits<char>::eof();
  if (!ok) {
    spdlog::warn("picture cache file {} is cut short or too long; rasterising again", file.string());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// Needs a surface with four bytes per pixel, as ToArgb delivers. Pixels are written as they lie in
// memory; only the header has a fixed byte order.
void PictureLoader::WriteCached(const std::filesystem::path& file, SDL_Surface* argb) const {
  WriteWhole(file, [&](std::ofstream& out) {
    std::array<char, kHeaderBytes> header{};
    std::copy(kMagic.begin(), kMagic.end(), header.begin());
    PutU32(header.data() + kMagic.size(), static_cast<std::uint32_t>(argb->w));
    PutU32(header.data() + kMagic.size() + 4, static_cast<std::uint32_t>(argb->h));
    out.write(header.data(), header.size());
    for (int y = 0; y < argb->h; ++y)
      out.write(static_cast<const char*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                static_cast<std::streamsize>(argb->w) * 4);
  });
}

std::filesystem::path PictureLoader::CoverageFile(std::string_view bytes, int height) const {
  std::filesystem::path file = CacheFile(bytes, height);
  // An empty path must stay empty: replacing its extension would yield a file called ".cov" in the
  // working folder.
  if (!file.empty()) file.replace_extension(".cov");
  return file;
}

// `pixels` must be the raster of these same bytes at this height, because a kept result is matched
// to it by width and height alone.
TextureCoverage PictureLoader::Coverage(std::string_view bytes, int height, SDL_Surface* pixels, int column) const {
  const std::filesystem::path raster = CacheFile(bytes, std::max(height, 0));
  const std::string raster_stamp = raster.empty() ? std::string() : RasterStamp(raster);
  // Without a kept raster there is nothing to keep the result beside.
  if (raster_stamp.empty()) return TextureCoverage::Of(pixels, column);
  // If the raster was trimmed and written again, its stamp differs and the leftover coverage file
  // is treated as stale.
  std::filesystem::path file = raster;
  file.replace_extension(".cov");
  if (std::optional<TextureCoverage> kept = ReadCoverage(file, raster_stamp, column))
    if (kept->width == pixels->w && kept->height == pixels->h) return *std::move(kept);
  TextureCoverage c = TextureCoverage::Of(pixels, column);
  const std::string out = CoverageBytes(c, raster_stamp, column);
  WriteWhole(file, [&](std::ofstream& f) { f.write(out.data(), static_cast<std::streamsize>(out.size())); });
  return c;
}

// A missing or stale file gives none silently, as that is ordinary; a damaged one also logs a
// warning.
std::optional<TextureCoverage> PictureLoader::ReadCoverage(const std::filesystem::path& file,
                                                           const std::string& raster_stamp, int column) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string code, kept_raster;
  int kept_column = 0;
  TextureCoverage c;
  std::size_t pieces = 0, stops = 0;
  Uint8 vertical = 0;
  // Also false for a file shorter than the magic, which matters because substr below would throw
  // if it started past the end.
  bool ok = whole.compare(0, kCoverageMagic.size(), kCoverageMagic.data(), kCoverageMagic.size()) == 0;
  if (ok) {
    CoverageReader body(std::string_view(whole).substr(kCoverageMagic.size()));
    ok = body.Text(code) && body.Text(kept_raster) && body.I32(kept_column);
    // Kept by other coverage code, for another write of the raster or with other columns: stale.
    if (ok && (code != CRESTLINE_COVERAGE_STAMP || kept_raster != raster_stamp || kept_column != column))
      return std::nullopt;
    // From here each read runs only while `ok` holds, so the first failure skips all the rest and
    // ends in the single warning below.
    ok = ok && body.I32(c.width) && body.I32(c.height) && body.Count(pieces);
    for (std::size_t i = 0; ok && i < pieces; ++i) {
      TextureCoverage::Piece& p = c.pieces.emplace_back();
      Uint8 opaque = 0;
      // The position is then compared with size minus extent: in a picture 64 wide, a piece 16
      // wide may start at 48 at most.
      ok = body.I32(p.rect.x) && body.I32(p.rect.y) && body.I32(p.rect.w) && body.I32(p.rect.h) && body.Byte(opaque);
      p.opaque = opaque != 0;
      // Drawn straight from the texture: a piece outside the picture is no coverage of ours.
      ok = ok && p.rect.x >= 0 && p.rect.y >= 0 && p.rect.w > 0 && p.rect.h > 0 && p.rect.x <= c.width - p.rect.w &&
           p.rect.y <= c.height - p.rect.h;
    }
    ok = ok && body.Count(stops);
    for (std::size_t i = 0; ok && i < stops; ++i) {
      TextureCoverage::Stop& s = c.gradient_stops.emplace_back();
      std::uint32_t bits = 0;
      ok = body.U32(bits) && body.Color(s.color);
      std::memcpy(&s.y, &bits, sizeof bits);
    }
    // Bytes left over mean the file does not have the expected layout, even if every field could
    // be read.
    ok = ok && body.Byte(vertical) && body.Color(c.top) && body.Color(c.bottom) && body.AtEnd();
    c.vertical_gradient = vertical != 0;
  }
  if (!ok) {
    spdlog::warn("picture coverage file {} is damaged; working it out again", file.string());
    return std::nullopt;
  }
  return c;
}

bool IsOpaqueSurface(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  // Other layouts with alpha are not examined; false is the careful answer, as it claims nothing
  // about the pixels.
  if (s->format->BytesPerPixel != 4) return false;
  // SDL requires some surfaces, such as RLE ones, to be locked before their pixels are touched.
  // The scan ends through `opaque` rather than an early return so that the unlock is always
  // reached.
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

// Finds the size from the header text or bytes without decoding the picture. False means it could
// not be told this way; w and h may have been written even then, so use them only on true.
bool PeekPictureSize(std::string_view bytes, bool svg, int& w, int& h) {
  if (!svg) {
    // A PNG has an 8-byte signature, then a 4-byte chunk length, the name IHDR at 12, the width at
    // 16 and the height at 20, hence the minimum of 24 bytes.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
    // PNG numbers are big-endian, the reverse of the cache files: 00 00 01 2C is 300.
    auto be32 = [&](std::size_t at) {
      return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
             (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
             (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
             static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    w = static_cast<int>(be32(16));
    h = static_cast<int>(be32(20));
    return w > 0 && h > 0 && w < 65536 && h < 65536;
  }
  const auto open = bytes.find("<svg");
  if (open == std::string_view::npos) return false;
  const auto close = bytes.find('>', open);
  if (close == std::string_view::npos) return false;
  const std::string tag(bytes.substr(open, close - open));
  // Finds the quoted value of an attribute in the opening tag. In <svg stroke-width="2" width =
  // '40'> the first hit follows a hyphen and is passed over; the second follows a space, the
  // spaces around the equals sign are skipped, and the result is 40.
  auto attr = [&](const char* name, std::string& out) {
    // The attribute must start a word (" width=", not "stroke-width=").
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
      if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
      std::size_t q = at + std::strlen(name);
      while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
      if (q >= tag.size() || tag[q] != '=') continue;
      ++q;
      while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
      if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) continue;
      const char quote = tag[q];
      const auto end = tag.find(quote, q + 1);
      if (end == std::string::npos) return false;
      out = tag.substr(q + 1, end - q - 1);
      return true;
    }
    return false;
  };
  // Plain numbers or pixels only; other units (%, mm, em) go the long way.
  auto number = [](const std::string& v, double& out) {
    char* end = nullptr;
    out = std::strtod(v.c_str(), &end);
    const std::string rest = end ? std::string(end) : std::string();
    // "12.5px" passes as 12.5, while "50%" leaves "%" over and is refused. The range test also
    // rejects NaN and infinity.
    return end != v.c_str() && (rest.empty() || rest == "px") && out > 0 && out < 65536;
  };
  std::string sw, sh;
  double dw = 0, dh = 0;
  if (attr("width", sw) && attr("height", sh)) {
    // Unreadable sizes do not fall back to the viewBox, whose numbers could differ from the size
    // these attributes ask for. The viewBox is used only when at least one of the two is absent.
    if (!number(sw, dw) || !number(sh, dh)) return false;
  } else {
    std::string vb;
    if (!attr("viewBox", vb)) return false;
    double x = 0, y = 0;
    // Accepts "0 0 24 24" as well as "0,0,24,24". The skipped separators do not count as
    // conversions, so a full match is 4; x and y are read only to reach the size.
    if (std::sscanf(vb.c_str(), "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &x, &y, &dw, &dh) != 4 || dw <= 0 || dh <= 0)
      return false;
  }
  // SDL_image sizes the natural raster by rounding up.
  w = static_cast<int>(std::ceil(dw));
  // A height of 12.2 becomes 13.
  h = static_cast<int>(std::ceil(dh));
  return w > 0 && h > 0;
}

}  // namespace engine
