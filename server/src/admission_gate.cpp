/*
 * Enter counts a caller in or parks it until Leave frees a place, with both counters guarded by
 * one mutex.
 */
#include "admission_gate.hpp"

namespace qw::server {

std::optional<AdmissionGate::Pass> AdmissionGate::Enter() {
    std::unique_lock lock(mutex_);
    if (inside_ >= running_) {
        if (queued_ >= waiting_) return std::nullopt;
        ++queued_;
        // Rechecked on waking, since a newcomer may have taken the freed place.
        freed_.wait(lock, [this] { return inside_ < running_; });
        --queued_;
    }
    ++inside_;
    return std::optional<Pass>(std::in_place, *this);
}

void AdmissionGate::Leave() {
    {
        std::lock_guard lock(mutex_);
        --inside_;
    }
    freed_.notify_one();
}

}  // namespace qw::server
