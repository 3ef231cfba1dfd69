#pragma once
// The binary's UI modes: --script FILE and --lang-sheet FILE.
#include "analytics/event_sink.h"
#include "app/options.h"

namespace app {

// Runs the menu script against the live game (window, or offscreen with --headless).
// Exit code 0 when every step held, 1 when one failed, 2 when the script cannot be read.
// `events`, when given, receives the launch's analytics events.
int RunScript(const Options& options, const char* argv0, analytics::EventLog* events = nullptr);
// Writes the language sheet PNG; 0 on success.
int RunLangSheet(const Options& options, const char* argv0);

}  // namespace app
