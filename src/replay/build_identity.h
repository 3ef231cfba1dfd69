#pragma once
// Which build of the game made a record. A run replays exactly only on the build that drove it
// (physics, tuning and content all shape it), so records carry this and other builds refuse them.
#include <string>

namespace replay {

// The version and source revision of this binary, for example "0.1.0+3fa2c1d".
const std::string& BuildIdentity();

}  // namespace replay
