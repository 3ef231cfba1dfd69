#pragma once
// What the framework itself needs of the platform bridge: its debug flag, the notch query and
// crash reports. The bridge component (bridge/platform_component.h) implements it and sits in
// the registry's Platform slot.
#include <string>

namespace QB {

class PlatformComponentBase {
 public:
  virtual ~PlatformComponentBase() = default;
  // The native side has switched debugging on.
  virtual bool IsDebug() const = 0;
  virtual bool IsIphoneX() = 0;
  virtual void RecordCustomException(const std::string& name, const std::string& reason,
                                     const std::string& stackTrace) = 0;
};

}  // namespace QB
