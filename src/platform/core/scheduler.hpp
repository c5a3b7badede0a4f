#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"

namespace qw {

class Component;
struct MethodInfo;

// Delayed calls and routines, both on game time. Storage is reserved up front so steady play
// schedules without allocating.
class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Component& c, const MethodInfo& m, double due, double interval);
    void Cancel(Handle component, std::string_view method = {});
    void CancelObject(std::uint32_t objectSerial);
    bool IsInvoking(Handle component, std::string_view method) const;

    void Start(Component& c, Routine r);
    void StopRoutines(Handle component);

    // Runs the calls and resumes the routines that are due at game time now.
    void RunDue(double now);
    void Clear();

    std::size_t pendingCalls() const { return calls_.size(); }
    std::size_t liveRoutines() const { return routines_.size(); }

  private:
    struct Call {
        Handle component;
        std::uint32_t objectSerial;
        const MethodInfo* method;
        double due;
        double interval;  // < 0: once
        std::uint64_t seq;
    };
    struct RoutineSlot {
        Routine::handle_type h;
        Handle component;
        std::uint32_t objectSerial;
        bool cancelled;
    };
    std::vector<Call> calls_;
    std::vector<RoutineSlot> routines_;
    std::vector<RoutineSlot> startedDuringRun_;
    std::uint64_t seq_ = 0;
    bool running_ = false;
    Routine::handle_type runningNow_{};
    static void Finish(RoutineSlot& s);
    void Stop(RoutineSlot& r);
};

}  // namespace qw
