#include "engine/storage/writable_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/assets/asset_store.h"

namespace engine {

namespace {

bool WriteAllAndSync(const std::filesystem::path& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = text.data();
  std::size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  return ok;
}

void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

WritableFolder::WritableFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
}

std::filesystem::path WritableFolder::DefaultPath() {
  char* pref = SDL_GetPrefPath("Crestline", "Crestline");
  if (pref == nullptr) return std::filesystem::current_path() / "crestline-data";
  std::filesystem::path p(pref);
  SDL_free(pref);
  return p;
}

bool WritableFolder::Exists(std::string_view file_name) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(file_name), ec);
}

std::optional<std::string> WritableFolder::ReadText(std::string_view file_name) const {
  return ReadWholeFile(PathOf(file_name));
}

bool WritableFolder::WriteTextAtomic(std::string_view file_name, std::string_view text) const {
  const auto target = PathOf(file_name);
  auto temp = target;
  temp += ".tmp";
  if (!WriteAllAndSync(temp, text)) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  SyncDirectory(dir_);
  return true;
}

bool WritableFolder::Copy(std::string_view from, std::string_view to) const {
  auto text = ReadText(from);
  return text && WriteTextAtomic(to, *text);
}

bool WritableFolder::Rename(std::string_view from, std::string_view to) const {
  std::error_code ec;
  std::filesystem::rename(PathOf(from), PathOf(to), ec);
  return !ec;
}

bool WritableFolder::Remove(std::string_view file_name) const {
  std::error_code ec;
  return std::filesystem::remove(PathOf(file_name), ec);
}

}  // namespace engine
