// The game-services server's request handling, below HTTP: any method, path, query, token and body
// against a real SQLite store in a temporary folder and a stand-in verifier. Every answer must be
// JSON with a status the API gives; nothing may throw out of Handle.
//
// An input: u8 method, then the path, the Authorization header, the query ("k=v&k=v") and the body,
// separated by NUL bytes. An Authorization of "T" becomes a live session's token.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_server_api_entry.hpp"

#include "api.hpp"
#include "fuzz_bounds.hpp"

namespace {

using namespace qw::server;

// "height=N" replays to N, anything else is refused.
class WordVerifier final : public RunVerifier {
  public:
    Verdict Verify(std::string_view run) override {
        Verdict v;
        if (run.rfind("height=", 0) == 0 && run.size() < 16) {
            v.accepted = true;
            v.height = std::atoll(std::string(run.substr(7)).c_str());
        } else {
            v.code = "damaged_run";
            v.reason = "not a run";
        }
        return v;
    }
};

struct Server {
    Server() {
        folder = std::filesystem::temp_directory_path() / ("qw_fuzz_server_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        store = OpenStore("sqlite:" + (folder / "fuzz.db").string());
        Limits limits;
        limits.perAddressPerSecond = limits.perAddressBurst = 1e12;
        limits.perDevicePerSecond = limits.perDeviceBurst = 1e12;
        limits.maxBodyBytes = 16 * 1024;
        limits.tokenSeconds = std::int64_t{1} << 40;  // the session below outlives any fuzzing
        // A second passes with each input: the rate limiter's buckets refill and are pruned, as a
        // server's are, instead of piling up over millions of inputs.
        api = std::make_unique<Api>(limits, *store, verifier, [this] { return nowMs; });
        const auto signedIn =
            api->Handle({"POST", "/v1/session", {}, R"({"deviceKey":"fuzz-device-key-0001"})", "", "f"});
        token = nlohmann::json::parse(signedIn.body)["token"];
    }
    ~Server() {
        api.reset();
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    WordVerifier verifier;
    std::unique_ptr<Store> store;
    std::unique_ptr<Api> api;
    std::string token;
    std::int64_t nowMs = 1'800'000'000'000;
};

std::vector<std::string> Fields(std::string_view text, std::size_t count) {
    std::vector<std::string> fields;
    while (fields.size() + 1 < count) {
        const auto nul = text.find('\0');
        if (nul == std::string_view::npos) break;
        fields.emplace_back(text.substr(0, nul));
        text.remove_prefix(nul + 1);
    }
    fields.emplace_back(text);
    fields.resize(count);
    return fields;
}

}  // namespace

namespace qw::fuzz {

void ServerApiInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > kMaxInputBytes) return;
    static Server server;
    server.nowMs += 1000;
    static const char* const kMethods[] = {"GET", "POST", "PUT", "DELETE", "HEAD", "OPTIONS", "PATCH", ""};
    ApiRequest request;
    request.method = kMethods[data[0] % 8];
    const auto fields = Fields(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 4);
    request.path = fields[0];
    request.authorization = fields[1] == "T" ? "Bearer " + server.token : fields[1];
    for (std::string_view query = fields[2]; !query.empty();) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const auto eq = pair.find('=');
        request.query.emplace(std::string(pair.substr(0, eq)),
                              eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1)));
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
    request.body = fields[3];
    request.remoteAddress = "127.0.0.1";
    const ApiResponse response = server.api->Handle(request);
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_discarded()) std::abort();                               // every answer is JSON
    if (response.status >= 500 && response.status != 503) std::abort();  // nothing a request sends breaks it
    if (response.status >= 400 &&
        !(body.is_object() && body.contains("error") && body["error"].contains("code")))
        std::abort();
}

}  // namespace qw::fuzz
