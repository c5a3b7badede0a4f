/*
 * Runs a helper program under hard limits and gathers what it prints. RunChild builds the argument
 * arrays and limits, opens two pipes and forks, and BecomeChild turns the fork into the program.
 * The parent then reads both pipes until they close, the deadline passes or stdout overflows, and
 * last it reaps the child.
 */
#include "child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>

namespace qw::server {
namespace {

// Borrows the strings' storage, so texts must outlive the result unchanged; execve wants the
// closing null pointer. RunChild calls this before fork, because allocating in the child is not
// async-signal-safe.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> out;
    out.reserve(texts.size() + 1);
    for (const auto& t : texts) out.push_back(const_cast<char*>(t.c_str()));
    out.push_back(nullptr);
    return out;
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeChild(int outFd, int errFd, const rlimit& memory, const rlimit& cpu, char** argv,
                              char** envp) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);  // the server blocks its stop signals; the child must not
    const int devNull = open("/dev/null", O_RDONLY);
    // dup2 leaves close-on-exec off on the copies, so 0, 1 and 2 survive execve.
    if (devNull < 0 || dup2(devNull, 0) < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) _exit(127);
    // Nothing of the server's (its sockets, its database) passes into the child.
    close_range(3, ~0U, 0);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (memory.rlim_cur != RLIM_INFINITY && setrlimit(RLIMIT_AS, &memory) != 0) _exit(127);
    if (setrlimit(RLIMIT_CPU, &cpu) != 0) _exit(127);
    execve(argv[0], argv, envp);
    // Reached only when execve fails: the parent then sees Exited with status 127, not NotStarted.
    // _exit skips the server's exit handlers, which this copy must not run.
    _exit(127);
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& args, const std::vector<std::string>& env,
                     const ChildLimits& limits) {
    ChildResult result;
    if (args.empty()) return result;
    auto argv = Pointers(args);
    auto envp = Pointers(env);
    rlimit memory{RLIM_INFINITY, RLIM_INFINITY};
    if (limits.memoryBytes > 0) memory.rlim_cur = memory.rlim_max = limits.memoryBytes;
    // CPU time a little past the wall clock: the timer below is the one meant to act.
    const auto cpuSeconds = static_cast<rlim_t>(std::ceil(limits.wallSeconds)) + 1;
    // For 10 seconds of wall time: SIGXCPU after 11 CPU seconds, SIGKILL after 12.
    const rlimit cpu{cpuSeconds, cpuSeconds + 1};

    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    const pid_t pid = fork();
    if (pid == 0) BecomeChild(out[1], err[1], memory, cpu, argv.data(), envp.data());
    // The parent must drop its writing ends, or the reads below would never see end of file.
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        close(out[0]);
        close(err[0]);
        return result;
    }

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(limits.wallSeconds));
    bool killed = false;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) {
            result.end = ChildResult::End::TimedOut;
            break;
        }
        const int ready = poll(fds, 2, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                close(fds[i].fd);
                // poll skips negative descriptors, so a finished pipe is no longer watched.
                fds[i].fd = -1;
                --open;
                continue;
            }
            std::string& into = i == 0 ? result.out : result.err;
            // With outputBytes 65536 and 65000 kept, room is 536: a read of 4096 keeps 536 and, on
            // stdout, ends the run. Exactly 65536 bytes still pass.
            const std::size_t room = limits.outputBytes - std::min(limits.outputBytes, into.size());
            into.append(buffer, std::min(room, static_cast<std::size_t>(n)));
            if (i == 0 && static_cast<std::size_t>(n) > room) {
                result.end = ChildResult::End::OutputTooLong;
                // -1 ends the outer loop too and, not being 0, leads to the kill below.
                open = -1;
                break;
            }
        }
    }
    if (open != 0) {
        kill(pid, SIGKILL);
        killed = true;
    }
    for (const auto& f : fds)
        if (f.fd >= 0) close(f.fd);

    // A child that closed its output may still run: the deadline holds for it too.
    int status = 0;
    for (;;) {
        // After a kill the wait may block, since SIGKILL cannot be ignored; before it, WNOHANG
        // keeps the deadline check running.
        const pid_t done = waitpid(pid, &status, killed ? 0 : WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return result;
        if (!killed && std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            killed = true;
            result.end = ChildResult::End::TimedOut;
        } else if (!killed) {
            usleep(2000);
        }
    }
    if (killed) return result;  // TimedOut or OutputTooLong, said above
    if (WIFEXITED(status)) {
        result.end = ChildResult::End::Exited;
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.end = ChildResult::End::Signalled;
        result.status = WTERMSIG(status);
    }
    return result;
}

}  // namespace qw::server
