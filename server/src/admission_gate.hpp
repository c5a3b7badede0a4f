#pragma once
// Bounds how many replays run at once and how many wait for a turn; past both, a caller is turned
// away at once rather than queued without end.
#include <condition_variable>
#include <mutex>
#include <optional>

namespace qw::server {

class AdmissionGate {
  public:
    AdmissionGate(int running, int waiting) : running_(running), waiting_(waiting) {}

    // Held while its caller runs; gives the place back when it goes.
    class Pass {
      public:
        explicit Pass(AdmissionGate& gate) : gate_(&gate) {}
        Pass(Pass&& other) noexcept : gate_(other.gate_) { other.gate_ = nullptr; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        Pass& operator=(Pass&&) = delete;
        ~Pass() {
            if (gate_) gate_->Leave();
        }

      private:
        AdmissionGate* gate_;
    };

    // Waits for a free place; nullopt at once when the waiting room is full too.
    std::optional<Pass> Enter();

  private:
    void Leave();

    std::mutex mutex_;
    std::condition_variable freed_;
    const int running_;
    const int waiting_;
    int inside_ = 0;
    int queued_ = 0;
};

}  // namespace qw::server
