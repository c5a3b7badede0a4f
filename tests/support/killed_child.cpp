/*
 * Runs work in a forked child and turns the child's wait status into text, so a caller can compare
 * the result with an empty string.
 */
#include "support/killed_child.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qw::test {

void KillThisProcess() {
    raise(SIGKILL);
    _exit(4);  // not reached
}

std::string RunInKilledChild(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == -1) return "fork failed";
    if (child == 0) {
        work();
        // Plain exit would run handlers and flush buffers inherited from the parent.
        _exit(3);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return "waitpid failed";
    if (WIFEXITED(status)) return "child exited with " + std::to_string(WEXITSTATUS(status));
    if (WTERMSIG(status) != SIGKILL) return "child died of signal " + std::to_string(WTERMSIG(status));
    return {};
}

}  // namespace qw::test
