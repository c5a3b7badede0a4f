#pragma once
// Runs work in a forked child that dies by SIGKILL, as under a task killer: nothing is flushed,
// closed or checkpointed on the way out.
#include <functional>
#include <string>

namespace qw::test {

// Ends the calling process at once. Work calls it while everything it opened is still open.
[[noreturn]] void KillThisProcess();

// Empty when the child was killed, else what happened instead: work that returns could not do its part.
std::string RunInKilledChild(const std::function<void()>& work);

}  // namespace qw::test
