/*
 * Appends to, reads and deletes text files, opening the file anew in each call and keeping no
 * handle. Each operation first sends the name through Checked, which logs a refusal and returns
 * nothing, so no file is touched under a refused name.
 */
#include "framework/files_data_manager.h"

#include <spdlog/spdlog.h>

#include <fstream>

#include "framework/safe_path.h"

namespace QB {

namespace {

std::optional<std::filesystem::path> Checked(const std::filesystem::path& folder, std::string_view name) {
  auto path = FileUnder(folder, name);
  if (!path) spdlog::error("FilesDataManager: refused the file name \"{}\" (it leaves {})", name, folder.string());
  return path;
}

}  // namespace

bool FilesDataManager::CreateFile(std::string_view name, std::string_view text) const {
  return CreateFile(data_path_, name, text);
}

bool FilesDataManager::CreateFile(const std::filesystem::path& folder, std::string_view name,
                                  std::string_view text) const {
  spdlog::debug("FilesDataManager: folder {}", folder.string());
  const auto path = Checked(folder, name);
  if (!path) return false;
  // Append mode keeps earlier lines. The stream creates a missing file but not a missing folder;
  // in that case the result is false.
  std::ofstream out(*path, std::ios::binary | std::ios::app);
  out << text << '\n';
  return static_cast<bool>(out.flush());
}

std::optional<std::vector<std::string>> FilesDataManager::LoadFile(const std::filesystem::path& folder,
                                                                   std::string_view name) const {
  const auto path = Checked(folder, name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  // The line end after the last line adds no empty entry: "a\nb\n" gives two lines, and an empty
  // file gives an empty list rather than nothing.
  for (std::string line; std::getline(in, line);) {
    // Binary mode leaves the carriage return of Windows line ends in place, so it is taken off
    // here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

bool FilesDataManager::DeleteFile(const std::filesystem::path& folder, std::string_view name) const {
  const auto path = Checked(folder, name);
  std::error_code ec;
  // The path is tested first, so a refused name is never dereferenced. A file that is not there
  // also gives false.
  return path && std::filesystem::remove(*path, ec);
}

}  // namespace QB
