#pragma once
// Counters the server keeps since it started, for GET /v1/metrics.
#include <array>
#include <atomic>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace qw::server {

class Metrics {
  public:
    void Request(std::int64_t micros, int status);
    void ReplayChecked(bool accepted);
    nlohmann::json ToJson() const;

  private:
    // Latency buckets: upper bounds in microseconds, the last one open.
    static constexpr std::array<std::int64_t, 12> kBounds{250,   500,   1000,   2000,   5000,    10000,
                                                          20000, 50000, 100000, 250000, 1000000, INT64_MAX};
    std::atomic<std::int64_t> requests_{0};
    std::atomic<std::int64_t> clientErrors_{0};
    std::atomic<std::int64_t> serverErrors_{0};
    std::atomic<std::int64_t> rateLimited_{0};
    std::atomic<std::int64_t> replaysChecked_{0};
    std::atomic<std::int64_t> replaysRejected_{0};
    std::atomic<std::int64_t> totalMicros_{0};
    std::array<std::atomic<std::int64_t>, kBounds.size()> buckets_{};
};

}  // namespace qw::server
