#pragma once
// Token buckets by key (an address, a player): a burst, then a steady rate.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace qw::server {

class RateLimiter {
  public:
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}
    // Takes one request for key at nowMs; false when its bucket is empty.
    bool Allow(const std::string& key, std::int64_t nowMs);

  private:
    struct Bucket {
        double tokens;
        std::int64_t lastMs;
    };
    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace qw::server
