#pragma once
// The system clipboard, for texts the player copies out of the game and pastes into it. With a
// window it is the desktop's; without one (headless runs, tests) the game keeps its own, so
// copying and pasting work the same way there.
#include <string>

namespace engine {

class Clipboard {
 public:
  // Pasted texts longer than this are cut here: nothing the game pastes is anywhere near it.
  static constexpr std::size_t kMaxText = 256 * 1024;

  std::string Text() const;
  bool SetText(const std::string& text);

 private:
  std::string own_;  // without a window
};

}  // namespace engine
