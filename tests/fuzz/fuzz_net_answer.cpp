// The server answer decoder with arbitrary bytes, and what it decodes dispatched to waiting
// requests. The first byte picks where the bytes enter: 0 as the answer body off the wire
// (Base64, gunzip, UTF-8, JSON), 1 as a gzip stream, 2 as the decoded answer text itself. Each
// input meets a fresh command service with typed requests waiting under the keys an answer names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

#include "net/answer_records.h"
#include "net/command_service.h"
#include "net/net_service.h"
#include "net/wire_codec.h"

namespace {

// Smaller than the game's cap so that a bomb is refused quickly.
constexpr std::size_t kCap = 1u << 20;

void Dispatch(const std::string& text) {
  static net::HttpClient http;
  int64_t now = 1000;
  net::NetService service(http, [&] { return now; });
  net::CommandService commands(service, [&] { return now; });
  std::vector<std::shared_ptr<net::NetData>> waiting = {
      commands.NewRequest<net::NetDataOf<std::vector<net::QBCondition>>>("findCondition"),
      commands.NewRequest<net::NetDataOf<int64_t>>("time"),
      commands.NewRequest<net::NetDataOf<std::vector<net::NoticeData>>>("findNotice"),
      commands.NewRequest<net::NetDataOf<std::vector<net::QBMail>>>("findMail"),
      commands.NewRequest<net::NetDataOf<net::UploadData<net::UploadScoreData>>>("uploadData"),
  };
  int answered = 0;
  for (auto& request : waiting) {
    request->RequestStatus = QB::ERequestStatus::RS_URL;  // kept, never sent
    request->CallBackFc = [&answered](net::CallBackStatus, net::NetData&) { ++answered; };
    commands.AddExecuteCommand(request);
  }
  commands.AddExecuteCommand(text);
  commands.AddExecuteCommand(text);  // a second copy finds its request gone
  commands.ExecuteCommand();
  now += 1'000'000;
  for (std::size_t i = 0; i < waiting.size(); ++i) commands.ExecuteCommand();
  if (answered != static_cast<int>(waiting.size()) || commands.PendingCount() != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      const net::DecodedAnswer decoded = net::DecodeAnswerBody(bytes, kCap);
      if (decoded.text) Dispatch(*decoded.text);
      break;
    }
    case 1:
      if (auto text = net::Gunzip(bytes, kCap)) {
        if (text->size() > kCap) __builtin_trap();
        if (net::IsValidUtf8(*text)) Dispatch(*text);
      }
      break;
    default:
      Dispatch(std::string(bytes));
      break;
  }
  return 0;
}
