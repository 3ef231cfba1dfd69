/*
 * Decides by command name whether an answer's data is decoded into the request, and forwards new
 * requests to the service.
 */
#include "net/command_delegate.h"

#include <array>
#include <string_view>

#include "framework/qb_constant.h"
#include "net/command_service.h"

namespace net {

bool CommandDelegate::ExecuteCommand(NetData& request, const std::string& dataText) {
  using NetKey = QB::QBConstant::NetKey;
  // Commands outside this list succeed without their data being read. A false result for a listed
  // one makes CommandService fail the request.
  static constexpr std::array<std::string_view, 6> kTyped = {NetKey::FindCondition, NetKey::FindDictionaryApi,
                                                             NetKey::Time,          NetKey::FindNotice,
                                                             NetKey::FindMail,      NetKey::CheckMail};
  for (std::string_view name : kTyped)
    if (request.Command == name) return request.DeSerialize(dataText);
  return true;
}

bool CommandDelegate::AddCommand(CommandService& service, NetDataPtr request) {
  return service.AddExecuteCommand(std::move(request));
}

}  // namespace net
