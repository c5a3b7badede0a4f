#pragma once
// The API itself, apart from HTTP: one request in, one JSON answer out. Every error is
// {"error": {"code", "message"}} with a status; nothing thrown inside reaches the client as text.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "metrics.hpp"
#include "rate_limiter.hpp"
#include "run_verifier.hpp"
#include "server_config.hpp"
#include "store.hpp"

namespace qw::server {

struct ApiRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::string body;
    std::string authorization;  // the Authorization header, if any
    std::string remoteAddress;
};

struct ApiResponse {
    int status = 200;
    std::string body;  // JSON
};

// Milliseconds since the epoch; tests pass their own clock.
using Clock = std::function<std::int64_t()>;
std::int64_t SystemMillis();

class Api {
  public:
    Api(const Limits& limits, Store& store, RunVerifier& verifier, Clock clock = SystemMillis);
    ApiResponse Handle(const ApiRequest& request);
    Metrics& metrics() { return metrics_; }

  private:
    ApiResponse Route(const ApiRequest& request);
    ApiResponse SignIn(const ApiRequest& request);
    ApiResponse Submit(const Player& player, const ApiRequest& request);
    ApiResponse Accepted(const Player& player, std::int64_t height, bool duplicate);
    ApiResponse Leaderboard(const ApiRequest& request);
    ApiResponse Around(const Player& player, const ApiRequest& request);
    ApiResponse Me(const Player& player);
    ApiResponse ReportAchievement(const Player& player, const ApiRequest& request);
    ApiResponse ListAchievements(const Player& player);

    Limits limits_;
    Store& store_;
    RunVerifier& verifier_;
    Clock clock_;
    Metrics metrics_;
    RateLimiter perAddress_;
    RateLimiter perDevice_;
};

}  // namespace qw::server
