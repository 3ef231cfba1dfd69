/*
 * Runs HTTP transfers side by side on one curl multi handle, without threads of its own. Start
 * sets up a transfer and registers it; the bytes move only while Poll runs, so the owner has to
 * call Poll repeatedly. During Poll curl calls Write and Progress, which update the Transfer, and
 * Poll then turns the changes into events for its caller. A finished transfer is reported once and
 * released by Cancel, which also serves to stop one early.
 */
#include "net/http_client.h"

#include <spdlog/spdlog.h>

#include "net/curl_api.h"

namespace net {

// One transfer under way. curl holds pointers to this object, its error buffer and its request
// body, so it lives on the heap and must not move or go away before its handle is removed.
struct HttpClient::Transfer {
  int serial = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  std::string body;
  int64_t received = 0;
  int64_t total = 0;
  // Starts at -1 so that the first check after the start reports progress even at 0 bytes.
  int64_t reported = -1;
  bool started = false;
  bool overflow = false;
  bool fileError = false;
  char error[CURL_ERROR_SIZE] = {};

  // Returning fewer bytes than were given makes curl end the transfer with a write error. The
  // overflow and fileError flags keep the reason, which that error code alone would not tell Poll.
  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    // With a limit of 1000 and 900 bytes received, a block of 200 is refused whole and the count
    // stays at 900.
    if (static_cast<std::size_t>(t->received) + n > t->request.maxBytes) {
      t->overflow = true;
      return 0;  // stops the transfer
    }
    if (t->request.file) {
      if (std::fwrite(data, 1, n, t->request.file) != n) {
        t->fileError = true;
        return 0;
      }
    } else {
      t->body.append(data, n);
    }
    t->received += static_cast<int64_t>(n);
    return n;
  }
  static int Progress(void* self, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(self);
    // curl passes 0 while the length is unknown, so a known total is not overwritten by it.
    if (dltotal > 0) t->total = dltotal;
    return 0;
  }
};

// The library is opened by the first transfer, not here: most runs never make one.
HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  if (!multi_) return;  // no transfer was ever started
  // multi_ is set only after Curl() has succeeded, so the pointer cannot be null here.
  const CurlApi& curl = *Curl();
  for (auto& [serial, t] : transfers_) {
    // Each easy handle leaves the multi handle before it is cleaned up, its header list is freed
    // after it, and the multi handle goes last.
    curl.multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl.easy_cleanup(t->easy);
    curl.slist_free_all(t->headers);
  }
  curl.multi_cleanup(static_cast<CURLM*>(multi_));
}

int HttpClient::Start(HttpRequest request) {
  const CurlApi* api = Curl();
  if (!api) return 0;
  const CurlApi& curl = *api;
  if (!multi_) multi_ = curl.multi_init();
  if (!multi_) return 0;
  auto t = std::make_unique<Transfer>();
  t->easy = curl.easy_init();
  if (!t->easy) return 0;
  t->serial = next_serial_++;
  t->request = std::move(request);
  CURL* e = t->easy;
  curl.easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
  curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed but returned as the answer: a 302 ends with ok true and status 302,
  // since CURLOPT_FAILONERROR acts from 400 upwards.
  curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // This limit covers the whole transfer, not just the wait for an answer, so a large file needs a
  // matching timeout.
  curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, t->request.timeoutMs);
  curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->request.timeoutMs);
  // Ends a transfer whose announced length is already too large; Write counts the bytes for
  // answers that announce none.
  curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->request.maxBytes));
  curl.easy_setopt(e, CURLOPT_FAILONERROR, t->request.failOnHttpError ? 1L : 0L);
  // The bytes as the server sent them: the protocol does its own compression.
  curl.easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl.easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
  curl.easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
  curl.easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  // Lets Poll get from a finished curl handle back to its Transfer.
  curl.easy_setopt(e, CURLOPT_PRIVATE, t.get());
  for (const auto& [name, value] : t->request.headers)
    t->headers = curl.slist_append(t->headers, (name + ": " + value).c_str());
  if (t->request.body) {
    t->headers = curl.slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
    // No "Expect: 100-continue" round trip before larger bodies: not every server answers it.
    t->headers = curl.slist_append(t->headers, "Expect:");
    // curl does not copy the body, which therefore stays in t->request until the end. The explicit
    // size lets it contain zero bytes.
    curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->request.body->size()));
    curl.easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body->data());
  }
  curl.easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  // t is still owned by this function, so returning frees it once the curl parts are released.
  if (curl.multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    curl.easy_cleanup(e);
    curl.slist_free_all(t->headers);
    return 0;
  }
  const int serial = t->serial;
  transfers_.emplace(serial, std::move(t));
  return serial;
}

void HttpClient::Cancel(int serial) {
  auto it = transfers_.find(serial);
  if (it == transfers_.end()) return;
  const CurlApi& curl = *Curl();
  curl.multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
  curl.easy_cleanup(it->second->easy);
  curl.slist_free_all(it->second->headers);
  transfers_.erase(it);
}

// Moves every transfer on without waiting and returns what changed since the last call. A 500-byte
// answer that arrives in one pass gives Start, Progress with 500 and Done in this order; a failed
// connection gives Done alone. The caller handles the events after the loops have ended, so it may
// start or cancel transfers while doing so.
std::vector<HttpEvent> HttpClient::Poll() {
  std::vector<HttpEvent> events;
  if (transfers_.empty()) return events;
  const CurlApi& curl = *Curl();
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl.multi_perform(multi, &running);
  for (auto& [serial, t] : transfers_) {
    if (!t->started && (t->total > 0 || t->received > 0)) {
      t->started = true;
      events.push_back({HttpEvent::Kind::Start, serial, t->total, t->received});
    }
    if (t->started && t->received != t->reported) {
      t->reported = t->received;
      events.push_back({HttpEvent::Kind::Progress, serial, t->total, t->received});
    }
  }
  int left = 0;
  while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (!t) continue;
    HttpEvent done;
    done.kind = HttpEvent::Kind::Done;
    done.serial = t->serial;
    done.total = t->total;
    done.current = t->received;
    curl.easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &done.status);
    // Copied now because msg is no longer valid once Cancel has removed the handle.
    const CURLcode rc = msg->data.result;
    done.ok = rc == CURLE_OK;
    if (!done.ok) {
      if (t->overflow || rc == CURLE_FILESIZE_EXCEEDED)
        done.error = "the answer is larger than " + std::to_string(t->request.maxBytes) + " bytes";
      else if (t->fileError)
        done.error = "cannot write the downloaded file";
      else
        done.error = t->error[0] ? t->error : curl.easy_strerror(rc);
    }
    // Stays empty for a transfer into a file, whose bytes Write sent there.
    done.body = std::move(t->body);
    events.push_back(std::move(done));
    Cancel(t->serial);  // t is gone from here on
  }
  return events;
}

}  // namespace net
