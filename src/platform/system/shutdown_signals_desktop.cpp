#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <thread>

#include "platform/system/shutdown_signals.hpp"

namespace qw {

namespace {

// Touched from the handler: a lock-free atomic and a semaphore are all it may use.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);
sem_t g_wake;
std::chrono::milliseconds g_grace{1000};

void Say(const char* text) {
    std::size_t n = 0;
    while (text[n] != '\0') ++n;
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, n);
}

extern "C" void OnShutdownSignal(int signal) {
    int none = 0;
    if (!g_signal.compare_exchange_strong(none, signal)) {
        // The second: whatever the game is doing, it ends now.
        Say("quarnwick: a second signal, ending at once\n");
        ::_exit(128 + signal);
    }
    ::sem_post(&g_wake);
}

void Watchdog() {
    while (::sem_wait(&g_wake) != 0 && errno == EINTR) {
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(g_grace);
    timespec left{
        static_cast<std::time_t>(seconds.count()),
        static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(g_grace - seconds).count())};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    // Still here: the normal shutdown is stuck. What is stored was committed as it was written.
    Say("quarnwick: still running a second after the signal, ending now\n");
    ::_exit(128 + g_signal.load());
}

}  // namespace

void InstallShutdownSignals(std::chrono::milliseconds grace) {
    static bool installed = false;
    if (installed) return;
    installed = true;
    g_grace = grace;
    if (::sem_init(&g_wake, 0, 0) != 0) return;
    std::thread(Watchdog).detach();
    struct sigaction action {};
    action.sa_handler = OnShutdownSignal;
    sigemptyset(&action.sa_mask);
    // Calls under way go on (libraries do not all retry); the loops look at the flag every frame.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int signal : {SIGPIPE, SIGXFSZ}) ::sigaction(signal, &ignore, nullptr);
}

int ShutdownSignal() {
    return g_signal.load(std::memory_order_relaxed);
}

const char* ShutdownSignalName(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace qw
