#pragma once
// What a server is told at start: a JSON file, then the command line over it.
#include <cstdint>
#include <string>
#include <vector>

namespace qw::server {

struct Limits {
    std::size_t maxBodyBytes = 1 << 20;     // a run file of a long run fits well within this
    std::int64_t tokenSeconds = 24 * 3600;  // a session token's life
    double perAddressPerSecond = 20;        // sustained requests from one address
    double perAddressBurst = 60;
    double perDevicePerSecond = 5;  // sustained requests from one signed-in device
    double perDeviceBurst = 20;
    int maxTop = 100;    // largest leaderboard page
    int maxAround = 25;  // players shown on each side of one
};

// How submitted runs are replayed: each in a quarnwick-verify process of its own.
struct VerifierConfig {
    std::string binary;   // quarnwick-verify; empty: the one beside this server's binary
    std::string assets;   // the game's assets; empty: where the verifier finds its own
    int workers = 0;      // replays at once; 0: one per core
    int queue = 0;        // submits waiting for a worker before "verifier_busy"; 0: as many as the workers
    double seconds = 10;  // wall clock per replay
    std::int64_t memoryMb = 1024;              // address space per replay
    std::int64_t maxRunFrames = 30 * 60 * 30;  // half an hour of play
    std::int64_t maxRunBytes = 768 * 1024;
};

struct ServerConfig {
    std::string host = "127.0.0.1";  // loopback unless told otherwise
    int port = 8470;
    std::string database = "sqlite:quarnwick-services.db";
    int threads = 0;  // HTTP threads; 0: enough that reads never wait behind replays (main.cpp)
    Limits limits;
    VerifierConfig verifier;
    // Pages that may call the API from a browser (CORS); "*" any, since tokens are no cookies.
    std::vector<std::string> allowedOrigins = {"*"};
};

// Reads a configuration file over the defaults; throws std::runtime_error naming the bad field.
void ReadConfigFile(const std::string& path, ServerConfig& config);
// Applies --config, --listen HOST:PORT, --database URL, --threads N and --verifier PATH; throws on
// a bad argument.
ServerConfig ConfigFromArguments(const std::vector<std::string>& args);

}  // namespace qw::server
