#include "engine/storage/writable_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/assets/asset_store.h"

namespace engine {

namespace {

// Writes the whole text to a new file `name` inside the open folder `dir_fd`. The name is cleared
// first and then created exclusively without following links, so a link planted at the
// temporary name can never send the write out of the folder.
bool WriteNewFileAndSync(int dir_fd, const std::string& name, std::string_view text) {
  if (::unlinkat(dir_fd, name.c_str(), 0) != 0 && errno != ENOENT) return false;
  const int fd = ::openat(dir_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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
  // A bare name only: the file and its temporary stay inside this folder.
  if (file_name.empty() || file_name.find('/') != std::string_view::npos || file_name == "." || file_name == "..")
    return false;
  const int dir_fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return false;
  const std::string target(file_name);
  const std::string temp = target + ".tmp";
  bool ok = WriteNewFileAndSync(dir_fd, temp, text);
  if (ok && ::renameat(dir_fd, temp.c_str(), dir_fd, target.c_str()) != 0) ok = false;
  if (ok)
    ::fsync(dir_fd);
  else
    ::unlinkat(dir_fd, temp.c_str(), 0);
  ::close(dir_fd);
  return ok;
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
