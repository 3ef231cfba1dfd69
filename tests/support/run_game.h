#pragma once
// Runs the game binary headless with no display and no sound card, and collects its exit code and
// everything it printed.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test_support {

struct GameOutcome {
  int exit_code = -1;
  std::string output;
};

inline GameOutcome RunGame(const std::string& binary, const std::string& args) {
  const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + binary + " --headless " + args + " 2>&1";
  GameOutcome out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) out.output += buffer;
  const int status = pclose(pipe);
  out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace test_support
