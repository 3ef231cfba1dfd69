#pragma once
// Folders and files of the writable folder. On the desktop the phone's external storage
// ("/storage/emulated/0") is the writable folder too. Paths handed in are relative to those
// roots; one that would leave its root is refused (an empty answer, logged).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace QB {

class FileUtils {
 public:
  // The phone's external storage root, as framework code names it.
  static constexpr std::string_view kExternalStorage = "/storage/emulated/0";

  explicit FileUtils(std::filesystem::path writableFolder) : root_(std::move(writableFolder)) {}

  // External storage + path + "/", the folder created when missing.
  std::string GetCustomPath(std::string_view path) const;
  // Writable folder + path + "/", the folder created when missing.
  std::string GetReadWritePath(std::string_view path) const;
  std::string GetFileInReadWritePath(std::string_view fileName) const;
  // "IOS", "Android" or "Windows64" (every other platform).
  static std::string GetPlatformPath();

  // Thin wrappers; they never throw.
  static std::vector<std::string> GetFiles(const std::filesystem::path& folder, std::string_view extension = {});
  static bool IsExists(const std::filesystem::path& path);
  static bool IsNotExistsToCreateDirectory(const std::filesystem::path& folder);
  static bool CreateFile(const std::filesystem::path& path, std::string_view text);
  static bool DeleteDirectory(const std::filesystem::path& folder);
  // Removes empty folders below `folder` (and `folder` itself when it ends up empty).
  static void RemoveEmptyDirectory(const std::filesystem::path& folder);

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::string FolderUnderRoot(std::string_view path) const;
  std::filesystem::path root_;
};

}  // namespace QB
