#pragma once
// A stable identifier of this computer for the framework's device id: a hash of the system's
// machine id, so the id itself never leaves the machine. "desktop-unknown" when there is none.
#include <string>

namespace QB {

std::string DesktopDeviceId();

}  // namespace QB
