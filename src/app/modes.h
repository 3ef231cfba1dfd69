#pragma once
// What the binary does for a command line. Each mode says whether it wants the options and runs;
// the first one that wants them runs. To add a mode, add one line to the table in modes.cpp.
#include "app/options.h"

namespace app {

struct Mode {
  const char* name;
  bool (*wants)(const Options& options);
  int (*run)(const Options& options, const char* argv0);
};

int RunFirstMode(const Options& options, const char* argv0);

// The default: play (window) or run headless, with screenshots and bench output.
int RunGame(const Options& options, const char* argv0);
// Loads every scene of the table whose file exists and reports problems.
int RunCheckContent(const Options& options, const char* argv0);

}  // namespace app
