#pragma once
// Debug log: info and error lines to stderr and into an in-memory ring of the last lines.
//
// Logging allocates nothing: the ring is a fixed array of fixed-size slots and the stderr copy is written
// straight from the caller's text, or during a frame through a fixed buffer written at its end. A line
// longer than a slot is cut (on a UTF-8 boundary, ending in "...") in the ring only; stderr gets it whole.
// Lines are stored with their prefix, "[info] " or "[error] ". Safe to call from any thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qw {

class Debug {
  public:
    static constexpr std::size_t kRingLines = 256;     // lines kept
    static constexpr std::size_t kMaxLineBytes = 255;  // bytes kept of one line, prefix included

    static void Log(std::string_view message);       // "[info] message"
    static void LogError(std::string_view message);  // "[error] message"

    // Whether lines are also written to stderr (on by default). Tests and benches turn it off.
    static void SetEcho(bool echo);
    // Between these two (the engine's frame), info lines reach stderr together when the batch ends,
    // in one write; error lines, and every line outside a batch, go out at once.
    static void BeginEchoBatch();
    static void EndEchoBatch();
    static bool Echo();

    // The last n lines (fewer if fewer were logged since the last Clear), oldest first, with their prefix.
    static std::vector<std::string> Lines(std::size_t n = kRingLines);
    // Empties the ring and resets both counters.
    static void Clear();
    // Lines logged since the last Clear, also those that have left the ring.
    static std::size_t LineCount();
    static std::size_t ErrorCount();
};

}  // namespace qw
