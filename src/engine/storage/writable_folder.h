#pragma once
// The application's writable folder: whole-file text reads and crash-safe writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WritableFolder {
 public:
  explicit WritableFolder(std::filesystem::path dir);

  // The per-user folder the platform gives the game (created when missing).
  static std::filesystem::path DefaultPath();

  const std::filesystem::path& Path() const { return dir_; }
  std::filesystem::path PathOf(std::string_view file_name) const { return dir_ / std::string(file_name); }

  bool Exists(std::string_view file_name) const;
  std::optional<std::string> ReadText(std::string_view file_name) const;

  // Writes to a temporary file in the same folder, flushes it to disk and renames it over the
  // old file, so a crash or a full disk mid-write leaves the previous contents intact.
  // Returns false (and leaves the old file) when any step fails.
  bool WriteTextAtomic(std::string_view file_name, std::string_view text) const;

  bool Copy(std::string_view from, std::string_view to) const;
  bool Rename(std::string_view from, std::string_view to) const;
  bool Remove(std::string_view file_name) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace engine
