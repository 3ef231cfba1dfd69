#pragma once
// The JSON envelope of a command: nine members in a fixed order, written by an ordered JSON
// writer so that no id or name can break out of its string. The request data must itself be JSON
// (it goes in as the value of "mData"); a data text that is not is refused.
#include <cstdint>
#include <optional>
#include <string>

#include "net/net_data.h"

namespace net {

// What every envelope carries besides the request's own members.
struct EnvelopeContext {
  std::string deviceId;
  std::string playerId;
  int32_t areaId = 0;
  std::string version;
  int32_t gameId = 1;  // the configured game id
};

// The data text: empty for a queued request, JSON when IsToJson ("{}" for no data), otherwise the
// data's text form (a string as it stands, anything else as JSON).
std::string DataText(const NetData& request);

// The envelope, or nullopt (logged) when the data text is not JSON. SerializedStr, when set, is
// returned as it stands; an outside page's envelope is its data text. Sets request.Time to `now`.
std::optional<std::string> Serialize(NetData& request, const EnvelopeContext& context, int64_t now);

}  // namespace net
