/*
 * Resolves relative paths against the writable root and wraps common file system operations. The
 * path getters first ask PathUnder whether the result stays below the root, and only then build
 * the text with PathExtension. The static helpers take full paths, make no such check and report
 * failure through their results.
 */
#include "framework/file_utils.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>

#include "framework/path_extension.h"
#include "framework/safe_path.h"

namespace QB {

std::string FileUtils::FolderUnderRoot(std::string_view path) const {
  const auto folder = PathUnder(root_, path);
  if (!folder) {
    spdlog::error("FileUtils: refused the path \"{}\" (it leaves {})", path, root_.string());
    return {};
  }
  IsNotExistsToCreateDirectory(*folder);
  // The added "/" makes the answer a folder prefix: root `/data` and path `save` give
  // `/data/save/`. Callers can append a file name directly.
  return PathExtension::Combine({root_.generic_string(), std::string(path) + "/"});
}

std::string FileUtils::GetCustomPath(std::string_view path) const { return FolderUnderRoot(path); }

std::string FileUtils::GetReadWritePath(std::string_view path) const { return FolderUnderRoot(path); }

std::string FileUtils::GetFileInReadWritePath(std::string_view fileName) const {
  const auto file = PathUnder(root_, fileName);
  if (!file) {
    spdlog::error("FileUtils: refused the file name \"{}\" (it leaves {})", fileName, root_.string());
    return {};
  }
  return PathExtension::Combine({root_.generic_string(), fileName});
}

std::string FileUtils::GetPlatformPath() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE)
  return "IOS";
#else
  return "Windows64";
#endif
}

std::vector<std::string> FileUtils::GetFiles(const std::filesystem::path& folder, std::string_view extension) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // The extension is compared exactly, with its dot and its case: ".txt" matches `a.txt` but not
    // `a.TXT`. An empty extension accepts all regular files.
    if (!extension.empty() && it->path().extension() != extension) continue;
    out.push_back(it->path().string());
  }
  // Directory iteration has no guaranteed order; sorting gives the same list on each run.
  std::sort(out.begin(), out.end());
  return out;
}

bool FileUtils::IsExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool FileUtils::IsNotExistsToCreateDirectory(const std::filesystem::path& folder) {
  std::error_code ec;
  // Tested first because create_directories returns false for a folder that already exists, which
  // here counts as success.
  if (std::filesystem::is_directory(folder, ec)) return true;
  return std::filesystem::create_directories(folder, ec);
}

bool FileUtils::CreateFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing before the stream is tested brings out write errors that buffering would otherwise
  // hide until the destructor.
  return static_cast<bool>(out.flush());
}

bool FileUtils::DeleteDirectory(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  // Removing a folder that does not exist is no error, so that gives true as well.
  return !ec;
}

void FileUtils::RemoveEmptyDirectory(const std::filesystem::path& folder) {
  std::error_code ec;
  // Subfolders are collected first so that nothing is deleted under a running iterator. Links to
  // directories are left out, which keeps the recursion inside the tree.
  std::vector<std::filesystem::path> subfolders;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec)) subfolders.push_back(it->path());
  // Children go before the parent: with `a/b/c` all empty, c is removed, which empties b, then a.
  // One file in b keeps both b and a.
  for (const auto& sub : subfolders) RemoveEmptyDirectory(sub);
  if (std::filesystem::is_empty(folder, ec) && !ec) std::filesystem::remove(folder, ec);
}

}  // namespace QB
