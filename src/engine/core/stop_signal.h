#pragma once
// SIGTERM and SIGINT for runs without a window: the first one asks the game to stop at the end
// of the current frame (the loop checks StopRequested), so logs and files are closed in order;
// a second one, when a frame never ends, terminates the process at once. The flag is
// process-wide by nature: a signal handler has no other place to write.
namespace engine {

void InstallStopSignals();
bool StopRequested();
// The signal that asked for the stop (SIGTERM, SIGINT), or 0.
int StopSignal();

}  // namespace engine
