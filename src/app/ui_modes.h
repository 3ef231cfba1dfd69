#pragma once
// The binary's UI modes: --script FILE and --lang-sheet FILE.
#include "app/options.h"

namespace app {

// Runs the menu script against the live game (window, or offscreen with --headless).
// Exit code 0 when every step held, 1 when one failed, 2 when the script cannot be read.
int RunScript(const Options& options, const char* argv0);
// Writes the language sheet PNG; 0 on success.
int RunLangSheet(const Options& options, const char* argv0);

}  // namespace app
