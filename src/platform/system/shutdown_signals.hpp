#pragma once
// SIGTERM, SIGINT and SIGHUP end the game within a second, whatever it is doing. The first one asks
// for a normal shutdown, which the frame loops see through ShutdownSignal(); should the process not
// have ended a second later (a thread stuck in a write to a pipe nobody reads, say), a watchdog ends
// it then. A second signal ends it at once. The stores commit every write as it is made, so ending at
// once loses nothing stored. SIGPIPE and SIGXFSZ are ignored, so that a write to a closed pipe or past
// a file-size limit fails, and the writer reports it, instead of killing the game without a word.
// The browser build has no signals: there these do nothing.
#include <chrono>

namespace qw {

// Once, early in main, before any thread starts.
void InstallShutdownSignals(std::chrono::milliseconds grace = std::chrono::milliseconds(1000));
// 0 while no signal came; else the first one's number.
int ShutdownSignal();
// "SIGTERM", "SIGINT", "SIGHUP" or "signal N".
const char* ShutdownSignalName(int signal);

}  // namespace qw
