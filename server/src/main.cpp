// quarnwick-services: the game's leaderboard and achievements server.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "api.hpp"
#include "http_server.hpp"
#include "replay_verifier.hpp"

namespace {

constexpr const char* kUsage =
    "usage: quarnwick-services [--config FILE] [--listen HOST:PORT] [--database "
    "sqlite:PATH|postgresql://...] [--threads N] [--verifier PATH]\n";

// Where quarnwick-verify may be: beside this binary as installed, and in a developer's build tree.
std::vector<std::string> VerifierPlaces(const char* argv0) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::string> places{
        ((ec ? std::filesystem::path(argv0) : self).parent_path() / "quarnwick-verify").string()};
#ifdef QW_VERIFIER_BUILD_PATH
    places.push_back(QW_VERIFIER_BUILD_PATH);
#endif
    return places;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qw::server;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    try {
        ServerConfig config = ConfigFromArguments(args);
        auto store = OpenStore(config.database);
        auto verifier = MakeReplayVerifier(config.verifier, VerifierPlaces(argv[0]));
        // Each replay running or waiting holds an HTTP thread: leave others for the reads.
        if (config.threads == 0) config.threads = std::min(256, verifier->workers() + verifier->queue() + 8);
        Api api(config.limits, *store, *verifier);
        HttpServer server(api, config);

        // SIGINT and SIGTERM stop the server cleanly: a thread waits for them, the rest block them.
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        const int port = server.Bind();
        std::thread watcher([&] {
            int received = 0;
            sigwait(&signals, &received);
            server.Stop();
        });
        std::cout << "quarnwick-services: listening on " << config.host << ":" << port << ", database "
                  << config.database << "; replays runs of version " << verifier->build().version
                  << " (assets " << verifier->build().assetsHash << ") by " << verifier->binary() << " on "
                  << verifier->workers() << " workers, " << config.threads << " HTTP threads"
                  << (CanLimitMemory() ? "" : ", without a memory limit (sanitizer build)") << std::endl;
        server.Serve();
        // Stopped by other means than a signal: wake the watcher.
        pthread_kill(watcher.native_handle(), SIGTERM);
        watcher.join();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "quarnwick-services: " << e.what() << "\n" << kUsage;
        return 2;
    }
}
