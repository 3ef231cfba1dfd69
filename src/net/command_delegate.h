#pragma once
// The replaceable decoder of answers: which commands have typed answer data, and what happens on
// an error. The default reads the data of "findCondition", "findDictionaryApi", "time",
// "findNotice", "findMail" and "checkMail" into the request's record and leaves other commands'
// data alone.
#include <string>

#include "net/net_data.h"

namespace net {

class CommandService;

class CommandDelegate {
 public:
  virtual ~CommandDelegate() = default;
  // False when the data is not the record the request expects.
  virtual bool ExecuteCommand(NetData& request, const std::string& dataText);
  virtual void ErrorCommand(NetData&) {}
  virtual void UpdateDataToServer() {}
  virtual bool AddCommand(CommandService& service, NetDataPtr request);
};

}  // namespace net
