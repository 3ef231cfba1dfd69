#pragma once
// Line-oriented text files in a folder (by default the writable folder). File names are plain
// names: one that would leave the folder ("..", "/", "\", an absolute path) is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QB {

class FilesDataManager {
 public:
  explicit FilesDataManager(std::filesystem::path persistentDataPath) : data_path_(std::move(persistentDataPath)) {}

  // Appends `text` and a line end, creating the file when missing. False when refused or unwritable.
  bool CreateFile(std::string_view name, std::string_view text) const;
  bool CreateFile(const std::filesystem::path& folder, std::string_view name, std::string_view text) const;
  // Every line in order; nothing when the file cannot be opened or the name is refused.
  std::optional<std::vector<std::string>> LoadFile(const std::filesystem::path& folder, std::string_view name) const;
  bool DeleteFile(const std::filesystem::path& folder, std::string_view name) const;

  const std::filesystem::path& PathURL() const { return data_path_; }

 private:
  std::filesystem::path data_path_;
};

}  // namespace QB
