#include "platform/core/routine_frames.hpp"

#include <array>
#include <new>

namespace qw {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB are kept; larger ones are rare

struct FreeFrame {
    FreeFrame* next;
};

// Per thread, so no locking: a frame is almost always freed on the thread that made it, and one
// that is not simply joins the other thread's lists.
struct Lists {
    std::array<FreeFrame*, kClasses> heads{};
    ~Lists() {
        for (FreeFrame* f : heads)
            while (f) {
                FreeFrame* next = f->next;
                ::operator delete(f);
                f = next;
            }
    }
};

thread_local Lists lists;

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* RoutineFrames::Take(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    if (bytes == 0 || c >= kClasses) return ::operator new(bytes);
    if (FreeFrame* f = lists.heads[c]) {
        lists.heads[c] = f->next;
        return f;
    }
    return ::operator new((c + 1) * kGrain);
}

void RoutineFrames::Give(void* frame, std::size_t bytes) noexcept {
    const std::size_t c = ClassOf(bytes);
    if (bytes == 0 || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = lists.heads[c];
    lists.heads[c] = f;
}

std::size_t RoutineFrames::Kept() {
    std::size_t n = 0;
    for (const FreeFrame* head : lists.heads)
        for (const FreeFrame* f = head; f; f = f->next) ++n;
    return n;
}

}  // namespace qw
