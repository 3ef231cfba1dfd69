#pragma once
// The inbound side of the native channel: the platform answers by invoking a method of the
// bridge by name with one string argument (a JSON text or a flag), on the main thread.
#include <string_view>

namespace QB {

class NativeReceiver {
 public:
  virtual ~NativeReceiver() = default;
  // Unknown methods are logged and dropped; a bad argument never crosses back to the caller.
  virtual void OnNativeMessage(std::string_view method, std::string_view argument) = 0;
};

}  // namespace QB
