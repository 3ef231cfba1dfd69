/*
 * Takes a download from its request to a finished file under the target name. AddDownload checks
 * the name and address, opens a temporary file, starts the transfer and stores the record under
 * the transfer's serial. OnHttpEvent then matches each event to its record by that serial and
 * passes it on to the callback. On the final event the file is flushed, closed, verified and
 * renamed, in that order; any problem on the way removes the temporary file and ends in Fail.
 */
#include "net/download_service.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <memory>

#include "engine/assets/sha256.h"
#include "framework/safe_path.h"
#include "net/net_settings.h"

namespace net {

namespace fs = std::filesystem;

std::string FileSha256(const fs::path& path) { return engine::Sha256FileHex(path); }

// Serves refusals as well as failed transfers. A refused download still has SerialId 0 here, and
// the callback runs before AddDownload returns, so the caller hears of the failure before it sees
// the 0.
void DownloadService::Fail(DownloadData& record, const std::string& message) {
  record.ErrorMessage = message;
  spdlog::error("Download failure, download serial id '{}', download path '{}', download uri '{}', error message '{}'.",
                record.SerialId, record.DownloadPath, record.DownloadUri, message);
  if (record.Action) record.Action(CallBackStatus::CALL_FAILED, record);
}

int DownloadService::AddDownload(const std::string& folder, const std::string& fileName, const std::string& address,
                                 std::any userData, DownloadData::Callback callback, DownloadCheck check) {
  DownloadData record;
  record.DownloadUri = address;
  record.UserData = std::move(userData);
  record.Action = std::move(callback);
  const std::string folderPath = files_.GetCustomPath(folder);
  const auto target = folderPath.empty() ? std::nullopt : QB::FileUnder(folderPath, fileName);
  // Without a target the joined text is just for the log and the callback; nothing is opened under
  // it.
  record.DownloadPath = target ? target->string() : folder + "/" + fileName;
  spdlog::info("path={}", record.DownloadPath);
  if (!target) {
    Fail(record, "the file name \"" + fileName + "\" or the folder \"" + folder + "\" leaves the download folder");
    return 0;
  }
  if (!IsWebAddress(address)) {
    Fail(record, "not an http or https address");
    return 0;
  }
  // A fresh temporary file beside the target, created here and never through a link.
  std::string temp = (target->parent_path() / ("." + fileName + ".XXXXXX")).string();
  // mkstemp writes the real name over the X's in temp, so the path is usable only after this call.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Fail(record, "cannot create a temporary file in " + folderPath);
    return 0;
  }
  ::fchmod(fd, 0644);
  Active active;
  active.temp = temp;
  active.file = ::fdopen(fd, "wb");
  active.check = std::move(check);
  HttpRequest http;
  http.url = address;
  http.timeoutMs = timeout_ms_;
  http.file = active.file;
  // A named size is also the transfer's limit, up to 16 * 256 MiB = 4 GiB: with a size of 1000 the
  // transfer stops as soon as more than 1000 bytes come. Without a size the limit is 256 MiB.
  http.maxBytes =
      static_cast<std::size_t>(active.check.size ? std::min(*active.check.size, kMaxFileBytes * 16) : kMaxFileBytes);
  const int serial = http_.Start(std::move(http));
  if (serial == 0) {
    std::fclose(active.file);
    fs::remove(active.temp);
    Fail(record, "the download could not be started");
    return 0;
  }
  // Start only registers the transfer and events come out of HttpClient::Poll, so the record is in
  // the table before its first event can arrive.
  record.SerialId = serial;
  active.record = std::move(record);
  mDictionary.emplace(serial, std::move(active));
  return serial;
}

// Returns the first problem found, or nullopt for a good file. The hash comes last because it
// reads the whole file again, by its path; the caller must have flushed and closed the file by
// then.
std::optional<std::string> DownloadService::Verify(const Active& active, const HttpEvent& event) const {
  if (!event.ok) return event.error;
  // A total of 0 means that the server announced no length. With 1000 announced and 900 received,
  // the file is refused here even when the transfer itself ended well.
  if (event.total > 0 && event.current != event.total)
    return "received " + std::to_string(event.current) + " of " + std::to_string(event.total) + " bytes";
  if (active.check.size && event.current != *active.check.size)
    return "the file has " + std::to_string(event.current) + " bytes, not " + std::to_string(*active.check.size);
  if (!active.check.sha256.empty()) {
    std::string want = active.check.sha256;
    // FileSha256 gives lower-case digits, so the expected text is lowered to match. An unreadable
    // file gives an empty hash, which differs from any expected one.
    std::transform(want.begin(), want.end(), want.begin(), [](unsigned char c) { return std::tolower(c); });
    if (FileSha256(active.temp) != want) return "the file's SHA-256 is not the expected one";
  }
  return std::nullopt;
}

bool DownloadService::OnHttpEvent(const HttpEvent& event) {
  auto it = mDictionary.find(event.serial);
  if (it == mDictionary.end()) return false;
  Active& active = it->second;
  DownloadData& record = active.record;
  switch (event.kind) {
    case HttpEvent::Kind::Start:
      record.TotalLength = event.total;
      if (record.Action) record.Action(CallBackStatus::CALL_START, record);
      return true;
    case HttpEvent::Kind::Progress:
      record.CurrentLength = event.current;
      if (record.Action) record.Action(CallBackStatus::CALL_UPDATE, record);
      return true;
    case HttpEvent::Kind::Done:
      break;
  }
  // The record leaves the table before the callback runs, so a callback may start the next
  // download, or the same one again, from inside the call.
  Active done = std::move(active);
  mDictionary.erase(it);
  // The bytes must be on the disk before the rename; otherwise a crash could leave the target name
  // on an incomplete file.
  const bool flushed = std::fflush(done.file) == 0 && ::fsync(::fileno(done.file)) == 0;
  std::fclose(done.file);
  std::optional<std::string> problem = flushed ? Verify(done, event) : std::optional<std::string>("cannot write");
  std::error_code ec;
  if (!problem) {
    fs::rename(done.temp, done.record.DownloadPath, ec);
    if (ec) problem = "cannot move the file into place: " + ec.message();
  }
  if (problem) {
    fs::remove(done.temp, ec);
    Fail(done.record, *problem);
    return true;
  }
  done.record.CurrentLength = event.current;
  // When no length was announced, the success callback gets the received count as the total
  // instead of 0.
  if (done.record.TotalLength == 0) done.record.TotalLength = event.current;
  spdlog::info("DownloadSuccess={}", done.record.DownloadUri);
  if (done.record.Action) done.record.Action(CallBackStatus::CALL_SUCCESS, done.record);
  return true;
}

}  // namespace net
