#include "rate_limiter.hpp"

#include <algorithm>

namespace qw::server {

bool RateLimiter::Allow(const std::string& key, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    // Full buckets carry no information; dropping them now and then keeps a flood of new keys from growing
    // the map.
    if (buckets_.size() > 100000) {
        std::erase_if(buckets_, [&](const auto& kv) {
            return kv.second.tokens + (nowMs - kv.second.lastMs) * perSecond_ / 1000.0 >= burst_;
        });
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, nowMs});
    Bucket& b = it->second;
    if (!fresh) {
        b.tokens =
            std::min(burst_, b.tokens + std::max<std::int64_t>(0, nowMs - b.lastMs) * perSecond_ / 1000.0);
        b.lastMs = nowMs;
    }
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

}  // namespace qw::server
