#pragma once
// A socket transport for requests of type RCT_WSocket. This game registers none.
#include "net/net_data.h"

namespace net {

class SocketInterface {
 public:
  virtual ~SocketInterface() = default;
  virtual void SendMsg(NetData& request) = 0;
};

}  // namespace net
