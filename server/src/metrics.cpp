/*
 * Tallies requests and replay checks in atomic counters and turns them into JSON. Several threads
 * may count at once; ToJson loads the counters one by one, so its figures need not belong to a
 * single instant.
 */
#include "metrics.hpp"

#include <nlohmann/json.hpp>

namespace qw::server {

void Metrics::Request(std::int64_t micros, int status) {
    ++requests_;
    totalMicros_ += micros;
    // A 429 counts here and among the client errors too.
    if (status == 429) ++rateLimited_;
    if (status >= 500) {
        ++serverErrors_;
    } else if (status >= 400) {
        ++clientErrors_;
    }
    for (std::size_t i = 0; i < kBounds.size(); ++i) {
        if (micros <= kBounds[i]) {
            ++buckets_[i];
            break;
        }
    }
}

void Metrics::ReplayChecked(bool accepted) {
    ++replaysChecked_;
    if (!accepted) ++replaysRejected_;
}

nlohmann::json Metrics::ToJson() const {
    const std::int64_t count = requests_.load();
    // p99 as the upper bound of the bucket that holds it.
    std::int64_t p99 = 0;
    // Of 200 requests, 197 within 250 and 3 more within 500: 19700 is under 19800 but 20000 is
    // not, so p99 is 500. The open bucket has no bound to give and reports -1.
    std::int64_t seen = 0;
    for (std::size_t i = 0; i < kBounds.size() && count > 0; ++i) {
        seen += buckets_[i].load();
        if (seen * 100 >= count * 99) {
            p99 = kBounds[i] == INT64_MAX ? -1 : kBounds[i];
            break;
        }
    }
    return {{"requests", count},
            {"clientErrors", clientErrors_.load()},
            {"serverErrors", serverErrors_.load()},
            {"rateLimited", rateLimited_.load()},
            {"replaysChecked", replaysChecked_.load()},
            {"replaysRejected", replaysRejected_.load()},
            {"meanLatencyMicros", count > 0 ? totalMicros_.load() / count : 0},
            {"p99LatencyMicrosAtMost", p99}};
}

}  // namespace qw::server
