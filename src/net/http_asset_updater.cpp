/*
 * Updates one asset group at a time: it fetches the manifest, checks all of it, then downloads the
 * listed files one after another. Each step starts the next from its callback, from
 * UpdateResourceGroup to OnManifest to DownloadNext, until Complete reports the result. The shared
 * Run carries the file list, the position and the retry count through these callbacks. A callback
 * goes on only while the updater exists and running_ is still its own run.
 */
#include "net/http_asset_updater.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "framework/safe_path.h"
#include "net/net_service.h"

namespace net {

namespace {

bool IsSha256Hex(const std::string& text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

HttpAssetUpdater::~HttpAssetUpdater() { *alive_ = false; }

void HttpAssetUpdater::UpdateResourceGroup(const std::string& group) {
  auto run = std::make_shared<Run>();
  run->group = group;
  // Starting a group replaces one still under way. The old run's callbacks then return early, so
  // its listener calls stop, OnGroupComplete included.
  running_ = run;
  // Just the verdict of FileUnder counts here, not the path: the name goes into addresses and into
  // the folder name.
  if (base_.empty() || !QB::FileUnder("/", group)) {
    spdlog::warn("net: the asset group \"{}\" cannot be updated: {}", group,
                 base_.empty() ? "no resource server is configured" : "its name is not a plain name");
    Complete(run, false);
    return;
  }
  // The callbacks can outlive this object. The weak pointer expires together with alive_, and it
  // has to be tested before running_, which is a member.
  std::weak_ptr<bool> alive = alive_;
  auto done = [this, alive, run](const WebRequestResult& result) {
    if (!alive.lock() || running_ != run) return;
    OnManifest(run, result.body);
  };
  auto failed = [this, alive, run](const WebRequestResult& result) {
    if (!alive.lock() || running_ != run) return;
    if (listener_)
      listener_->OnUpdateFailure(run->group + ".json", base_ + run->group + ".json", result.error, kAllowedRetries,
                                 kAllowedRetries);
    Complete(run, false);
  };
  // The parts are joined without a separator, so a slash between address and group has to come
  // from base_.
  net_.CustomRequest(std::make_shared<CustomWebRequest>(base_ + group + ".json", done, failed));
}

void HttpAssetUpdater::OnManifest(const std::shared_ptr<Run>& run, const std::string& body) {
  // Text that is not JSON gives a discarded value, which is no object and so fails the first test
  // below.
  const nlohmann::json manifest = nlohmann::json::parse(body, nullptr, false);
  std::string problem;
  if (!manifest.is_object() || !manifest.contains("files") || !manifest["files"].is_array())
    problem = "it is not an object with a list \"files\"";
  else if (manifest["files"].size() > kMaxFiles)
    problem = "it lists more than " + std::to_string(kMaxFiles) + " files";
  // Every entry is checked before the first download, so a manifest with one bad entry changes no
  // file. problem is tested first because manifest["files"] may be read only once it is known to
  // exist.
  for (std::size_t i = 0; problem.empty() && i < manifest["files"].size(); ++i) {
    const nlohmann::json& f = manifest["files"][i];
    Entry entry;
    if (!f.is_object() || !f.contains("name") || !f["name"].is_string()) {
      problem = "files[" + std::to_string(i) + "].name is missing";
      break;
    }
    // Whether this is a plain file name is left to AddDownload, which refuses others before a
    // transfer starts.
    entry.name = f["name"].get<std::string>();
    if (f.contains("size")) {
      // Refuses -1, 1.5 and "12" alike: the parser marks only non-negative whole numbers as
      // unsigned.
      if (!f["size"].is_number_unsigned()) {
        problem = "files[" + std::to_string(i) + "].size is not a byte count";
        break;
      }
      entry.check.size = f["size"].get<int64_t>();
    }
    if (f.contains("sha256")) {
      if (!f["sha256"].is_string() || !IsSha256Hex(f["sha256"].get<std::string>())) {
        problem = "files[" + std::to_string(i) + "].sha256 is not 64 hex digits";
        break;
      }
      entry.check.sha256 = f["sha256"].get<std::string>();
    }
    run->files.push_back(std::move(entry));
  }
  if (!problem.empty()) {
    spdlog::error("net: the manifest of the asset group \"{}\": {}", run->group, problem);
    // The manifest is asked for once; giving the retry count as already used up tells the listener
    // that no further try follows.
    if (listener_)
      listener_->OnUpdateFailure(run->group + ".json", base_ + run->group + ".json", problem, kAllowedRetries,
                                 kAllowedRetries);
    Complete(run, false);
    return;
  }
  DownloadNext(run);
}

void HttpAssetUpdater::DownloadNext(const std::shared_ptr<Run>& run) {
  // An empty file list ends here at once, as a success.
  if (run->next >= run->files.size()) {
    Complete(run, true);
    return;
  }
  const Entry& entry = run->files[run->next];
  const std::string address = base_ + run->group + "/" + entry.name;
  std::weak_ptr<bool> alive = alive_;
  // A refused file runs the callback inside this call, so its retries nest and are used up before
  // AddDownload returns.
  downloads_.AddDownload(
      "Assets/" + run->group, entry.name, address, {},
      [this, alive, run, address](CallBackStatus status, DownloadData& record) {
        if (!alive.lock() || running_ != run) return;
        const std::string name = run->files[run->next].name;
        switch (status) {
          case CallBackStatus::CALL_START:
            if (listener_) listener_->OnUpdateStart(name, record.TotalLength);
            break;
          case CallBackStatus::CALL_UPDATE:
            if (listener_) listener_->OnUpdateChanged(name, record.CurrentLength);
            break;
          case CallBackStatus::CALL_SUCCESS:
            if (listener_) listener_->OnUpdateSuccess(name, record.CurrentLength);
            // The count is per file, so the next one starts with all its retries.
            run->retries = 0;
            ++run->next;
            DownloadNext(run);
            break;
          default: {
            // With two retries allowed, failures one and two give retry 0 and 1 and start the file
            // again; the third gives 2 and ends the group. A file is thus tried three times at
            // most.
            const int retry = run->retries++;
            if (listener_) listener_->OnUpdateFailure(name, address, record.ErrorMessage, retry, kAllowedRetries);
            if (running_ != run) return;  // the listener ended the group
            if (retry < kAllowedRetries)
              DownloadNext(run);
            else
              Complete(run, false);
            break;
          }
        }
      },
      entry.check);
}

// running_ is cleared before the listener is told, so the listener can start another group from
// OnGroupComplete. Callers must pass their own pointer and not running_ itself, since run->group
// is still read after the reset.
void HttpAssetUpdater::Complete(const std::shared_ptr<Run>& run, bool success) {
  if (running_ != run) return;
  running_.reset();
  if (listener_) listener_->OnGroupComplete(run->group, success);
}

}  // namespace net
