#pragma once
// Downloads files into the writable folder. A file name is a plain name (no "/", no ".."), the
// folder a relative path under the root: anything else is refused before a byte is fetched. The
// bytes go to a fresh temporary file beside the target, which replaces the target by a rename
// only when the whole file arrived with the size (and SHA-256, when known) it should have. The
// callback hears CALL_START, CALL_UPDATE for progress, then CALL_SUCCESS or CALL_FAILED once; the
// record is forgotten after that.
#include <any>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "bridge/ad_types.h"
#include "framework/file_utils.h"
#include "net/http_client.h"

namespace net {

using QB::CallBackStatus;

// What the file must be, when the caller knows (a manifest says).
struct DownloadCheck {
  std::optional<int64_t> size;
  std::string sha256;  // lower- or upper-case hex; empty: not checked
};

struct DownloadData {
  using Callback = std::function<void(CallBackStatus status, DownloadData& record)>;
  int32_t mByte = 0;
  int SerialId = 0;
  std::string DownloadUri;
  std::string DownloadPath;
  int64_t TotalLength = 0;
  int64_t CurrentLength = 0;
  Callback Action;
  std::any UserData;
  std::string ErrorMessage;  // set on failure
};

class DownloadService {
 public:
  // Files larger than this are refused unless the check names their size.
  static constexpr int64_t kMaxFileBytes = 256ll << 20;

  DownloadService(HttpClient& http, const QB::FileUtils& files) : http_(http), files_(files) {}

  void InitData(long timeoutMs) { timeout_ms_ = timeoutMs; }
  // The serial id, or 0 when refused (the callback has then heard CALL_FAILED).
  int AddDownload(const std::string& folder, const std::string& fileName, const std::string& address, std::any userData,
                  DownloadData::Callback callback, DownloadCheck check = {});
  bool OnHttpEvent(const HttpEvent& event);
  std::size_t RecordCount() const { return mDictionary.size(); }

 private:
  struct Active {
    DownloadData record;
    DownloadCheck check;
    std::filesystem::path temp;
    std::FILE* file = nullptr;
  };
  void Fail(DownloadData& record, const std::string& message);
  std::optional<std::string> Verify(const Active& active, const HttpEvent& event) const;

  HttpClient& http_;
  const QB::FileUtils& files_;
  long timeout_ms_ = 60000;
  std::map<int, Active> mDictionary;
};

// Lower-case hex SHA-256 of a file's bytes; empty when it cannot be read.
std::string FileSha256(const std::filesystem::path& path);

}  // namespace net
