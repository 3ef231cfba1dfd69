/*
 * Builds the text that goes out for a request. DataText renders the request data, and Serialize
 * either returns that text alone or parses it back and places it in the envelope as a JSON value.
 * The envelope keeps the order of the assignments, so moving one changes the output.
 */
#include "net/envelope.h"

#include <spdlog/spdlog.h>

#include "framework/qb_constant.h"

namespace net {

using NetKey = QB::QBConstant::NetKey;

std::string DataText(const NetData& request) {
  if (request.Queue) return {};
  // A string holding {"a":1} is dumped with quotes here and stays a string in the envelope;
  // without IsToJson it goes on unquoted and becomes an object there.
  if (request.IsToJson) return request.RequestData.is_null() ? "{}" : request.RequestData.dump();
  if (request.RequestData.is_string()) return request.RequestData.get<std::string>();
  return request.RequestData.is_null() ? std::string() : request.RequestData.dump();
}

std::optional<std::string> Serialize(NetData& request, const EnvelopeContext& context, int64_t now) {
  request.Time = now;
  if (!request.SerializedStr.empty()) return request.SerializedStr;
  const std::string data = DataText(request);
  if (request.ThirdPartyUrl) return data;
  nlohmann::ordered_json envelope;
  envelope[NetKey::ActionName] = request.Command;
  envelope[NetKey::TimeName] = std::to_string(request.Index);
  envelope[NetKey::ChannelIdKey] = request.ChannelId;
  // Empty text is not valid JSON, so a queued request or one without data gets null here instead
  // of being refused below.
  if (data.empty()) {
    envelope[NetKey::NetData] = nullptr;
  } else {
    // The false turns parse exceptions off; bad text yields a discarded value instead.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(data, nullptr, false);
    if (parsed.is_discarded()) {
      spdlog::error("net: the data of command \"{}\" is not JSON; the request is not sent", request.Command);
      return std::nullopt;
    }
    envelope[NetKey::NetData] = std::move(parsed);
  }
  envelope[NetKey::DeviceIdKey] = context.deviceId;
  envelope[NetKey::PlayerIdKey] = context.playerId;
  envelope["mAreaId"] = std::to_string(context.areaId);
  envelope[NetKey::VersionKey] = context.version;
  // A request with game id 0 takes the configured one: 0 with a configured 1 gives 1, while 7
  // stays 7.
  envelope["mGameId"] = request.GameId != 0 ? request.GameId : context.gameId;
  // Invalid UTF-8 in a name is replaced rather than thrown on.
  return envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace net
