#pragma once
// Runs the game binary headless with no display and no sound card, and collects its exit code and
// everything it printed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// Like RunGame, for what happens in wall time rather than in frames (network answers): the game
// runs until it prints `awaited`, then gets SIGTERM; after `timeout` it gets SIGTERM anyway.
// A headless game stopped by SIGTERM exits with 128 + 15.
inline GameOutcome RunGameUntil(const std::string& binary, const std::string& args, const std::string& awaited,
                                std::chrono::seconds timeout = std::chrono::seconds(60)) {
  GameOutcome out;
  int fds[2];
  if (pipe(fds) != 0) return out;
  const std::string command =
      "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy exec " + binary + " --headless " + args + " 2>&1";
  const pid_t pid = fork();
  if (pid < 0) return out;
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool stopped = false;
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    if (!stopped && (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) == 0)) {
      kill(pid, SIGTERM);
      stopped = true;
      continue;
    }
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    out.output.append(buffer, static_cast<std::size_t>(n));
    if (!stopped && out.output.find(awaited) != std::string::npos) {
      kill(pid, SIGTERM);
      stopped = true;
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace test_support
