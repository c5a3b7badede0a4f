/*
 * Runs the HTTP server inside the test process, on a thread of its own. Start() opens the store,
 * builds the Api on it and the HTTP server on that, and returns once health checks answer or its
 * tries run out; Stop() takes them down in reverse. SignIn() yields the token that SubmitHeight()
 * needs, and the latter writes runs in the form the fake verifier reads.
 */
#include "server/running_server.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace qw::test {

// "height=120;a#b" gives height 120 and the play "play:height=120;a". Without a ';' the digits run
// to the end of the text, and stoll stops at the first character that is no digit.
server::Verdict WordOfTheRunVerifier::Verify(std::string_view run) {
    if (run.rfind("height=", 0) == 0) {
        const std::string digits(run.substr(7, run.find(';') - 7));
        // What follows a '#' stands for the ghost's track: the same play in another file.
        return {true, std::stoll(digits), "", "", 200, "play:" + std::string(run.substr(0, run.find('#')))};
    }
    if (run.rfind("refuse=", 0) == 0) {
        // The verifier's own troubles are the server's (503), the rest the run's (422).
        const std::string code(run.substr(7));
        return {false, 0, code, "the fake verifier says no", code.rfind("verifier_", 0) == 0 ? 503 : 422, ""};
    }
    return {false, 0, "bad_run", "not a run file", 422, ""};
}

std::string Base64(std::string_view bytes) {
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts keep bytes from 0x80 up from being sign-extended over their neighbours. "run"
        // is 0x72756E, cut into 28, 39, 21 and 46: "cnVu".
        const unsigned v =
            (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        for (int s : {18, 12, 6, 0}) out.push_back(kAlphabet[(v >> s) & 63]);
    }
    // One or two bytes are left, padded to four characters: "r" gives "cg==" and "ru" gives
    // "cnU=".
    if (const std::size_t left = bytes.size() - i; left > 0) {
        unsigned v = (unsigned char)bytes[i] << 16;
        if (left == 2) v |= (unsigned char)bytes[i + 1] << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(left == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

server::Limits RunningServer::Roomy() {
    server::Limits l;
    l.perAddressPerSecond = l.perDevicePerSecond = 1e6;
    l.perAddressBurst = l.perDeviceBurst = 1e6;
    l.maxBodyBytes = 64 * 1024;
    l.tokenSeconds = 3600;
    return l;
}

RunningServer::RunningServer(server::Limits limits, std::string databaseUrl)
    : limits_(limits),
      databaseUrl_(databaseUrl.empty() ? "sqlite:" + DatabasePath() : std::move(databaseUrl)) {
    Start();
}

void RunningServer::Start() {
    store_ = server::OpenStore(databaseUrl_);
    // The Api gets the verifier as it stands now, so a test replaces it between Stop() and
    // Start().
    api_ = std::make_unique<server::Api>(limits_, *store_, *verifier, [this] { return nowMs_.load(); });
    server::ServerConfig config;
    config.port = port_;  // any free one at first; the same again after a Stop, as a restarted server
    config.threads = 4;
    config.limits = limits_;
    config.allowedOrigins = allowedOrigins;
    http_ = std::make_unique<server::HttpServer>(*api_, config);
    port_ = http_->Bind();
    thread_ = std::thread([this] { http_->Serve(); });
    // Stop() before the loop runs would be lost: wait until it answers.
    auto client = Client();
    for (int i = 0; i < 200 && client.Get("/v1/health").status != 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Does nothing when already stopped, so the destructor may follow an explicit Stop(). The thread
// is joined before http_ is reset because it is still inside Serve().
void RunningServer::Stop() {
    if (!http_) return;
    http_->Stop();
    thread_.join();
    http_.reset();
    api_.reset();
    store_.reset();
}

std::string SignIn(ServiceClient& client, const std::string& deviceKey, const std::string& name) {
    nlohmann::json body{{"deviceKey", deviceKey}};
    if (!name.empty()) body["name"] = name;
    const Reply reply = client.Post("/v1/session", body);
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    return reply.status == 200 ? reply.body["token"].get<std::string>() : "";
}

// The salt is part of the play: the same height with another salt is another run, with the same
// salt a repeat.
Reply SubmitHeight(ServiceClient& client, const std::string& token, std::int64_t height,
                   const std::string& salt) {
    const std::string run = "height=" + std::to_string(height) + ";" + salt;
    return client.Post("/v1/scores", nlohmann::json{{"score", height}, {"run", Base64(run)}}, token);
}

}  // namespace qw::test
