/*
 * Resolves a resource name to a file under the roots and reads it whole. ReadBytes goes through
 * ReadText, which goes through Find, so the name check and search order hold for each of them. A
 * refused name, a missing file and a failed read all come back as nullopt, with nothing to tell
 * them apart.
 */
#include "engine/assets/asset_store.h"

#include <fstream>
#include <iterator>

namespace engine {

namespace {

bool IsSafeResourceName(std::string_view name) {
  if (name.empty()) return false;
  const std::filesystem::path p{std::string(name)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  // A folder opens as a stream on Linux and then throws on the first read.
  std::error_code ec;
  // The error_code overload reports failure as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

AssetStore::AssetStore(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

void AssetStore::AddRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }

std::optional<std::filesystem::path> AssetStore::Find(std::string_view name,
                                                      std::initializer_list<std::string_view> extensions) const {
  if (!IsSafeResourceName(name)) return std::nullopt;
  std::error_code ec;
  // Root order outranks the form of the name: a match by extension in the first root wins over a
  // bare match in the second. Within a root the bare name comes first, then the extensions in the
  // caller's order.
  for (const auto& root : roots_) {
    const auto bare = root / std::string(name);
    if (std::filesystem::is_regular_file(bare, ec)) return bare;
    for (auto ext : extensions) {
      auto candidate = root / (std::string(name) + std::string(ext));
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> AssetStore::ReadBytes(
    std::string_view name, std::initializer_list<std::string_view> extensions) const {
  auto text = ReadText(name, extensions);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::string> AssetStore::ReadText(std::string_view name,
                                                std::initializer_list<std::string_view> extensions) const {
  auto path = Find(name, extensions);
  if (!path) return std::nullopt;
  // The file can vanish after Find has seen it, so a found name may still give nullopt here.
  return ReadWholeFile(*path);
}

}  // namespace engine
