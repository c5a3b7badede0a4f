/*
 * Wraps a C++20 coroutine in a move-only owner of its frame. Calling a routine only creates the
 * frame; the scheduler releases the handle, resumes it and later destroys it. A wait passes its
 * wake time to the scheduler through the promise, and an escaped exception travels the same way.
 */
#pragma once
#include <cstddef>
#include <exception>
#include <utility>
#include "platform/core/coroutine.hpp"
#include "platform/core/routine_frames.hpp"

namespace qw {

// A suspended routine: a C++20 coroutine that waits on game time between its steps.
//   Routine Blink() { Show(); co_await WaitForSeconds(0.5f); Hide(); }
class Routine {
  public:
    struct promise_type {
        double resumeAt = 0;
        std::exception_ptr error;
        // The coroutine's whole frame is allocated here, promise included.
        static void* operator new(std::size_t bytes) { return RoutineFrames::Take(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            RoutineFrames::Give(frame, bytes);
        }
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Nothing in the body runs until the first resume.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Stopping at the end keeps the frame alive, so done() and error can still be read;
        // whoever holds the handle must destroy it.
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using handle_type = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(handle_type h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Gives up ownership: the caller must now destroy the frame.
    handle_type release() { return std::exchange(h_, {}); }

  private:
    handle_type h_{};
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
};

double RoutineClockNow();

// Suspends the routine for that many seconds of game time (0: until the next frame).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    // Never ready, so even a wait of 0 seconds suspends.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const noexcept {
        h.promise().resumeAt = RoutineClockNow() + seconds;
    }
    void await_resume() const noexcept {}
};

}  // namespace qw
