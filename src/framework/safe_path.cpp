/*
 * Joins outside names to a folder after checking their text, then confirms on the resolved paths
 * that the result is still inside. An error while resolving counts as outside.
 */
#include "framework/safe_path.h"

#include <algorithm>

namespace QB {

namespace {

bool StaysUnder(const std::filesystem::path& root, const std::filesystem::path& candidate) {
  std::error_code ec;
  // Both sides are resolved, so a root that is itself reached through a link still matches.
  const auto base = std::filesystem::weakly_canonical(root, ec);
  if (ec) return false;
  const auto full = std::filesystem::weakly_canonical(candidate, ec);
  if (ec) return false;
  // Comparing whole path elements keeps "/data/logs2" from passing as part of "/data/logs", which
  // a text prefix would allow.
  auto mismatch = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  return mismatch.first == base.end();
}

}  // namespace

std::optional<std::filesystem::path> FileUnder(const std::filesystem::path& root, std::string_view name) {
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  // The length is given because the NUL would otherwise end the set after two characters.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return std::nullopt;
  auto path = root / std::filesystem::path(std::string(name));
  if (!StaysUnder(root, path)) return std::nullopt;
  return path;
}

std::optional<std::filesystem::path> PathUnder(const std::filesystem::path& root, std::string_view relative) {
  if (relative.find('\0') != std::string_view::npos) return std::nullopt;
  std::string cleaned(relative);
  // Backslashes become separators first, so the ".." in "a\..\b" is seen as a step.
  std::replace(cleaned.begin(), cleaned.end(), '\\', '/');
  const std::filesystem::path rel(cleaned);
  // Joining an absolute path with "/" would replace the root instead of extending it.
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  for (const auto& step : rel)
    if (step == "..") return std::nullopt;
  auto path = root / rel;
  if (!StaysUnder(root, path)) return std::nullopt;
  return path;
}

}  // namespace QB
