#pragma once
// Names that come from outside the code (stored values, native answers, a packager's settings)
// must not reach outside the folder they are meant for.
#include <filesystem>
#include <optional>
#include <string_view>

namespace QB {

// `root` / `name` when `name` is a plain file name: not empty, no "/" or "\", not "." or "..",
// no NUL. nullopt otherwise.
std::optional<std::filesystem::path> FileUnder(const std::filesystem::path& root, std::string_view name);
// `root` / `relative` for a relative path of sub-folders ("Logs/Today"): no absolute path, no
// ".." step, and the result, with links resolved as far as they exist, stays under `root`.
std::optional<std::filesystem::path> PathUnder(const std::filesystem::path& root, std::string_view relative);

}  // namespace QB
