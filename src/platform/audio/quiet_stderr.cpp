/*
 * Points the stderr file descriptor at /dev/null and later back at a saved duplicate, which also
 * silences libraries that bypass stdio.
 */
#include "platform/audio/quiet_stderr.hpp"

#include <cstdio>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace qw {

QuietStderr::QuietStderr(bool enabled) {
#if defined(__unix__) || defined(__APPLE__)
    if (!enabled) return;
    // Text buffered so far still belongs on the real stderr.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY);
    if (saved_ < 0 || sink < 0) {
        if (sink >= 0) close(sink);
        if (saved_ >= 0) close(saved_);
        // A saved_ of -1 tells the destructor there is nothing to restore.
        saved_ = -1;
        return;
    }
    dup2(sink, STDERR_FILENO);
    close(sink);
#else
    (void)enabled;
#endif
}

QuietStderr::~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
#endif
}

}  // namespace qw
