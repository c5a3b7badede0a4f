/*
 * Builds the server's configuration from defaults, JSON files and command-line flags, in rising
 * order of precedence. ConfigFromArguments reads the files named by --config in a first pass and
 * applies the other flags in a second. ReadConfigFile copies over only the fields a file names,
 * through Take, so the rest keep what they had. Both routes share ParseListen for the address, and
 * problems are reported as std::runtime_error with a one-line cause.
 */
#include "server_config.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace qw::server {
namespace {

// An absent key leaves into untouched, which is how defaults and values from an earlier file
// survive. A present key of the wrong kind, null for a string say, is an error that names the
// field.
template <typename T>
void Take(const nlohmann::json& from, const char* key, T& into) {
    if (!from.contains(key)) return;
    try {
        into = from.at(key).get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(std::string("configuration: field \"") + key + "\" has the wrong type");
    }
}

// Splits at the last colon, so an IPv6 host may hold colons itself: "[::1]:8080" gives host "::1"
// and port 8080. An empty host is refused.
void ParseListen(const std::string& text, ServerConfig& config) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw std::runtime_error("--listen wants HOST:PORT, got " + text);
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    int port = 0;
    try {
        std::size_t used = 0;
        port = std::stoi(text.substr(colon + 1), &used);
        // stoi stops at the first character that is not a digit, so the used length is compared
        // with the whole port text: "80x" uses 2 of 3 and is refused. The throw is caught just
        // below and gets the same message as a port that is no number.
        if (used != text.size() - colon - 1) throw std::invalid_argument("trailing");
    } catch (const std::exception&) {
        throw std::runtime_error("--listen: bad port in " + text);
    }
    // Stands outside the try, which would otherwise replace this message with the one for a bad
    // port. Port 0 is allowed.
    if (port < 0 || port > 65535) throw std::runtime_error("--listen: port out of range in " + text);
    // Written only after the checks have passed, so a bad address leaves config as it was.
    config.host = host;
    config.port = port;
}

// The bounds are inclusive. A value of 5000 for seconds reports "verifier.seconds out of
// 0.01..3600.0".
void CheckRange(const char* key, double value, double low, double high) {
    if (!(value >= low && value <= high)) {
        throw std::runtime_error(std::string("configuration: verifier.") + key + " out of " +
                                 nlohmann::json(low).dump() + ".." + nlohmann::json(high).dump());
    }
}

// A 0 passes for workers, queue and memoryMb because it has a meaning in the replay verifier: a
// worker per usable core, a queue as long as the worker count, and no memory limit set.
void CheckVerifier(const VerifierConfig& v) {
    CheckRange("workers", v.workers, 0, 256);
    CheckRange("queue", v.queue, 0, 100000);
    CheckRange("seconds", v.seconds, 0.01, 3600);
    // The upper bound of 1048576 MB comes to 2^40 bytes, which still fits the 64-bit byte count
    // made from it.
    CheckRange("memoryMb", static_cast<double>(v.memoryMb), 0, 1 << 20);
    CheckRange("maxRunFrames", static_cast<double>(v.maxRunFrames), 1, 30.0 * 60 * 60 * 6);
    CheckRange("maxRunBytes", static_cast<double>(v.maxRunBytes), 64, 64 << 20);
}

}  // namespace

// Changes config in place, field by field, so a throw part way leaves the fields already taken
// changed.
void ReadConfigFile(const std::string& path, ServerConfig& config) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("configuration: cannot read " + path);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("configuration: " + path + " is not JSON: " + e.what());
    }
    if (!json.is_object()) throw std::runtime_error("configuration: " + path + " is not a JSON object");
    // Goes through a local string because one field of the file fills two of config, host and
    // port.
    std::string listen;
    Take(json, "listen", listen);
    if (!listen.empty()) ParseListen(listen, config);
    Take(json, "database", config.database);
    Take(json, "threads", config.threads);
    if (json.contains("limits")) {
        const auto& l = json.at("limits");
        Limits& to = config.limits;
        Take(l, "maxBodyBytes", to.maxBodyBytes);
        Take(l, "tokenSeconds", to.tokenSeconds);
        Take(l, "perAddressPerSecond", to.perAddressPerSecond);
        Take(l, "perAddressBurst", to.perAddressBurst);
        Take(l, "perDevicePerSecond", to.perDevicePerSecond);
        Take(l, "perDeviceBurst", to.perDeviceBurst);
        Take(l, "maxTop", to.maxTop);
        Take(l, "maxAround", to.maxAround);
    }
    if (json.contains("verifier")) {
        const auto& v = json.at("verifier");
        if (!v.is_object()) throw std::runtime_error("configuration: field \"verifier\" is not an object");
        VerifierConfig& to = config.verifier;
        Take(v, "binary", to.binary);
        Take(v, "assets", to.assets);
        Take(v, "workers", to.workers);
        Take(v, "queue", to.queue);
        Take(v, "seconds", to.seconds);
        Take(v, "memoryMb", to.memoryMb);
        Take(v, "maxRunFrames", to.maxRunFrames);
        Take(v, "maxRunBytes", to.maxRunBytes);
        // Checks the settings as merged, including those this file did not name.
        CheckVerifier(to);
    }
    // Runs only when the file sets threads; the flag has its own check with the same range.
    if (json.contains("threads") && (config.threads < 1 || config.threads > 256))
        throw std::runtime_error("configuration: threads out of 1..256");
    Take(json, "allowedOrigins", config.allowedOrigins);
    for (const std::string& origin : config.allowedOrigins) {
        // rfind with position 0 tests only the start of the string.
        const bool ok = origin == "*" || origin.rfind("http://", 0) == 0 || origin.rfind("https://", 0) == 0;
        // Each entry must be a single origin: two joined by a comma in one string are refused, as
        // are spaces and line breaks.
        if (!ok || origin.find_first_of(" \r\n,") != std::string::npos)
            throw std::runtime_error("configuration: allowedOrigins: \"" + origin +
                                     "\" is neither \"*\" nor an origin like https://example.org");
    }
}

// args must hold the flags alone; a program name at the front would be refused as an unknown
// argument.
ServerConfig ConfigFromArguments(const std::vector<std::string>& args) {
    ServerConfig config;
    // Moves the caller's index onto the value, so the loop's own step then passes it: for
    // "--threads" at 0 and "4" at 1 it returns "4" and leaves i at 1.
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw std::runtime_error(args[i] + " needs a value");
        return args[++i];
    };
    // The file first, wherever it stands, so that the other flags override it.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--config") ReadConfigFile(value(i), config);
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--config") {
            // Skips the file name, already used in the first pass, which also made sure that there
            // is one.
            ++i;
        } else if (arg == "--listen") {
            ParseListen(value(i), config);
        } else if (arg == "--database") {
            config.database = value(i);
        } else if (arg == "--threads") {
            // The call to value is inside the try, so a missing number gives the same message as a
            // bad one.
            try {
                config.threads = std::stoi(value(i));
            } catch (const std::exception&) {
                throw std::runtime_error("--threads wants a number");
            }
            // Kept outside the try so that its own message reaches the user.
            if (config.threads < 1 || config.threads > 256)
                throw std::runtime_error("--threads out of 1..256");
        } else if (arg == "--verifier") {
            // Only stored here; whether the program can be run is tested in MakeReplayVerifier.
            config.verifier.binary = value(i);
        } else {
            throw std::runtime_error("unknown argument " + arg);
        }
    }
    return config;
}

}  // namespace qw::server
