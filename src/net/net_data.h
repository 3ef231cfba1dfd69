#pragma once
// One server request: a named command with its data, or (ThirdPartyUrl) a plain GET of an
// outside page. The command service keeps it from acceptance until its answer is dispatched or it
// times out, and calls CallBackFc exactly once with the outcome.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/ad_types.h"
#include "framework/qb_enums.h"

namespace net {

using QB::CallBackStatus;
using QB::ERequestConnectType;
using QB::ERequestStatus;

// What an outside page must answer for a request to count as a success (the internet probe).
struct PageExpectation {
  long status = 200;
  std::string body;  // compared after trimming white space at both ends
};

class NetData {
 public:
  // The request itself comes back to the callback; a decoded answer is in ResponseData.
  using Callback = std::function<void(CallBackStatus status, NetData& request)>;

  NetData(std::string command, int32_t index) : Command(std::move(command)), Index(index) {}
  virtual ~NetData() = default;

  // Reads the answer data (a JSON text) into ResponseData; false when it is not the record this
  // request expects. The plain request keeps the JSON value itself.
  virtual bool DeSerialize(const std::string& text);

  int32_t Id = 0;
  std::string Command;
  nlohmann::json RequestData;  // null: no data
  std::any ResponseData;
  Callback CallBackFc;
  bool Queue = false;
  bool Asyn = false;
  std::string UrlStr;
  int64_t Time = 0;  // ms; set at creation and each time the envelope is built
  ERequestStatus RequestStatus = ERequestStatus::RS_MYDATA;
  ERequestConnectType RequestConnectType = ERequestConnectType::RCT_Http;
  std::string SerializedStr;
  std::string ChannelId;
  int32_t GameId = 0;  // 0: the configured game id
  bool IsToJson = false;
  int32_t Index = 0;
  bool ThirdPartyUrl = false;
  std::optional<PageExpectation> Expect;  // outside pages only
  int32_t mErrorCode = 0;
};

// False when `value` holds a fractional number that no whole-number member could take safely
// (beyond the 32-bit range): such data is refused rather than converted.
bool FractionsFitWholeNumbers(const nlohmann::json& value);

// A request whose answer data is read as the record T (nlohmann from_json). An empty text leaves
// ResponseData empty.
template <class T>
class NetDataOf : public NetData {
 public:
  using NetData::NetData;
  bool DeSerialize(const std::string& text) override {
    if (text.empty()) return true;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !FractionsFitWholeNumbers(j)) return false;
    try {
      ResponseData = j.get<T>();
    } catch (const nlohmann::json::exception&) {
      return false;
    }
    return true;
  }
  const T* Response() const { return std::any_cast<T>(&ResponseData); }
};

using NetDataPtr = std::shared_ptr<NetData>;

}  // namespace net
