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

struct ServerConfig {
    std::string host = "127.0.0.1";  // loopback unless told otherwise
    int port = 8470;
    std::string database = "sqlite:quarnwick-services.db";
    int threads = 8;
    Limits limits;
    // Pages that may call the API from a browser (CORS); "*" any, since tokens are no cookies.
    std::vector<std::string> allowedOrigins = {"*"};
};

// Reads a configuration file over the defaults; throws std::runtime_error naming the bad field.
void ReadConfigFile(const std::string& path, ServerConfig& config);
// Applies --config, --listen HOST:PORT, --database URL and --threads N; throws on a bad argument.
ServerConfig ConfigFromArguments(const std::vector<std::string>& args);

}  // namespace qw::server
