/*
 * Installs no handlers and reports 0, so a caller polling for a shutdown never sees one.
 */
#include "platform/system/shutdown_signals.hpp"

namespace qw {

void InstallShutdownSignals(std::chrono::milliseconds) {}

int ShutdownSignal() {
    return 0;
}

const char* ShutdownSignalName(int) {
    return "signal";
}

}  // namespace qw
