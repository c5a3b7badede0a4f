#include "platform/system/log.hpp"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace qw {
namespace {

constexpr std::string_view kInfoPrefix = "[info] ";
constexpr std::string_view kErrorPrefix = "[error] ";
constexpr std::string_view kCut = "...";

struct Slot {
    unsigned char length = 0;  // kMaxLineBytes fits
    char text[Debug::kMaxLineBytes];
};
static_assert(Debug::kMaxLineBytes <= 255, "slot length is one byte");

struct Ring {
    std::mutex mutex;
    std::array<Slot, Debug::kRingLines> slots{};
    std::size_t next = 0;    // slot the next line goes into
    std::size_t lines = 0;   // lines logged since Clear
    std::size_t errors = 0;  // error lines logged since Clear
};

constinit Ring g_ring;  // constant-initialised: usable from any static constructor, no heap
Ring& TheRing() {
    return g_ring;
}

std::atomic<bool> g_echo{true};

// Inside a frame the stderr copy is gathered and written out at its end (and on every error line
// and at exit): a line a frame from a repeated report would otherwise cost a system call each,
// which a terminal makes slow.
struct EchoBuffer {
    std::mutex mutex;
    std::array<char, 16384> bytes{};
    std::size_t used = 0;
    bool batching = false;  // inside a frame
    bool exitHooked = false;
    bool direct = false;  // after the exit flush, lines go straight out
};
constinit EchoBuffer g_echoBuffer;

// Caller holds the buffer's lock.
void FlushLocked(EchoBuffer& b) {
    std::size_t done = 0;
    while (done < b.used) {
        const ssize_t n = ::write(STDERR_FILENO, b.bytes.data() + done, b.used - done);
        if (n <= 0) break;  // a failed write to stderr is ignored
        done += static_cast<std::size_t>(n);
    }
    b.used = 0;
}

void FlushAtExit() {
    std::lock_guard lock(g_echoBuffer.mutex);
    FlushLocked(g_echoBuffer);
    g_echoBuffer.direct = true;
}

void Echo(std::string_view prefix, std::string_view message, bool error) {
    EchoBuffer& b = g_echoBuffer;
    std::lock_guard lock(b.mutex);
    if (!b.exitHooked) {
        b.exitHooked = true;
        std::atexit(FlushAtExit);
    }
    const std::size_t length = prefix.size() + message.size() + 1;
    if (!b.batching || b.direct || length > b.bytes.size()) {
        FlushLocked(b);
        char newline = '\n';
        iovec parts[3] = {{const_cast<char*>(prefix.data()), prefix.size()},
                          {const_cast<char*>(message.data()), message.size()},
                          {&newline, 1}};
        // One call keeps the line whole among other writers.
        [[maybe_unused]] ssize_t written = ::writev(STDERR_FILENO, parts, 3);
        return;
    }
    if (b.used + length > b.bytes.size()) FlushLocked(b);
    std::memcpy(b.bytes.data() + b.used, prefix.data(), prefix.size());
    std::memcpy(b.bytes.data() + b.used + prefix.size(), message.data(), message.size());
    b.bytes[b.used + length - 1] = '\n';
    b.used += length;
    if (error) FlushLocked(b);
}

// Largest length <= limit that does not end inside a UTF-8 sequence of text.
std::size_t Utf8Cut(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t n = limit;
    // text[n] is the first byte left out; step back while it continues a sequence.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

void Write(std::string_view prefix, std::string_view message, bool error) {
    if (g_echo.load(std::memory_order_relaxed)) Echo(prefix, message, error);

    Ring& ring = TheRing();
    std::lock_guard lock(ring.mutex);
    Slot& slot = ring.slots[ring.next];
    ring.next = (ring.next + 1) % Debug::kRingLines;
    ++ring.lines;
    if (error) ++ring.errors;

    std::size_t room = Debug::kMaxLineBytes - prefix.size();
    std::memcpy(slot.text, prefix.data(), prefix.size());
    std::size_t length = prefix.size();
    if (message.size() <= room) {
        std::memcpy(slot.text + length, message.data(), message.size());
        length += message.size();
    } else {
        std::size_t keep = Utf8Cut(message, room - kCut.size());
        std::memcpy(slot.text + length, message.data(), keep);
        length += keep;
        std::memcpy(slot.text + length, kCut.data(), kCut.size());
        length += kCut.size();
    }
    slot.length = static_cast<unsigned char>(length);
}

}  // namespace

void Debug::Log(std::string_view message) {
    Write(kInfoPrefix, message, false);
}
void Debug::LogError(std::string_view message) {
    Write(kErrorPrefix, message, true);
}

void Debug::BeginEchoBatch() {
    std::lock_guard lock(g_echoBuffer.mutex);
    g_echoBuffer.batching = true;
}

void Debug::EndEchoBatch() {
    std::lock_guard lock(g_echoBuffer.mutex);
    FlushLocked(g_echoBuffer);
    g_echoBuffer.batching = false;
}

void Debug::SetEcho(bool echo) {
    g_echo.store(echo, std::memory_order_relaxed);
}
bool Debug::Echo() {
    return g_echo.load(std::memory_order_relaxed);
}

std::vector<std::string> Debug::Lines(std::size_t n) {
    Ring& ring = TheRing();
    std::lock_guard lock(ring.mutex);
    n = std::min({n, ring.lines, kRingLines});
    std::vector<std::string> out;
    out.reserve(n);
    std::size_t first = (ring.next + kRingLines - n) % kRingLines;
    for (std::size_t i = 0; i < n; ++i) {
        const Slot& slot = ring.slots[(first + i) % kRingLines];
        out.emplace_back(slot.text, slot.length);
    }
    return out;
}

void Debug::Clear() {
    Ring& ring = TheRing();
    std::lock_guard lock(ring.mutex);
    ring.next = 0;
    ring.lines = 0;
    ring.errors = 0;
}

std::size_t Debug::LineCount() {
    Ring& ring = TheRing();
    std::lock_guard lock(ring.mutex);
    return ring.lines;
}

std::size_t Debug::ErrorCount() {
    Ring& ring = TheRing();
    std::lock_guard lock(ring.mutex);
    return ring.errors;
}

}  // namespace qw
