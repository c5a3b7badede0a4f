#pragma once
// The input part of a run file: every frame's input state twice, as it reached the game (after the
// devices and the script) and as the bots left it, with the calls that changed play in between.
//
// Records, one per frame that differs from the one before it:
//   v  frames before this one that repeat the previous frame exactly (its input and its calls)
//   u8 flags: 1 the input changed, 2 the bots changed it, 4 calls at the input, 8 calls after the
//      bots, 16 the frame's length changed, 0x80 the end (only the repeat count before it follows no
//      frame)
//   [flags & 16] f64 the frame's real length in seconds (until then 1/30)
//   [flags & 1]  the input as a change from the previous frame's input
//   [flags & 2]  the bots' input as a change from this frame's input
//   [flags & 4]  v count, each a call: v tag, then for an even tag a new call, tag / 2 bytes of
//                a script step in JSON; an odd tag repeats the run's call number tag / 2, counted
//                in the order the new ones came
//   [flags & 8]  the same
// A change: u8 groups (1 keys, 2 mouse, 4 the keys' steering, 8 the stick's, 16 a script's axis,
// 32 tilt, 64 touches), then each group present: keys 3 x u16 bit sets (held, down, up); mouse u8
// (held 1, down 2, up 4) and 3 f32; the keys' steering f32; the stick's f32; a script's axis f32
// and u8 set (0 or 1); tilt 3 f32; touches u8 count and each v zigzag finger, 2 f32, u8 phase.
// The mouse's place is kept only while a button is down, goes down or comes up; else it reads 0.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.hpp"

namespace qw::replay {

inline constexpr double kFirstFrameSeconds = 1.0 / 30.0;

// Calls kept packed, each a varint length and the step's JSON text, so that a frame's calls reuse
// one buffer.
class PackedCalls {
  public:
    void Clear() {
        bytes_.clear();
        count_ = 0;
    }
    void Add(std::string_view step);
    std::size_t count() const { return count_; }
    bool operator==(const PackedCalls& other) const {
        return count_ == other.count_ && bytes_ == other.bytes_;
    }
    std::span<const std::uint8_t> bytes() const { return bytes_; }
    void Reserve(std::size_t n) { bytes_.reserve(n); }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t count_ = 0;
};

class InputFrameWriter {
  public:
    InputFrameWriter();
    // Starts again, keeping the buffer's room.
    void Reset();
    void Frame(double seconds, const InputState& atInput, const PackedCalls& callsAtInput,
               const InputState& afterBots, const PackedCalls& callsAfterBots);
    // The end record; the frames' bytes are then complete.
    void Finish();
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::uint64_t frames() const { return frames_; }

  private:
    void WriteCalls(const PackedCalls& calls);
    std::vector<std::uint8_t> bytes_;
    std::vector<std::string> knownCalls_;  // the run's calls so far, each written once
    InputState lastInput_, lastAfterBots_;
    PackedCalls lastCallsAtInput_, lastCallsAfterBots_;
    double lastSeconds_ = kFirstFrameSeconds;
    std::uint64_t frames_ = 0;
    std::uint64_t repeats_ = 0;
};

struct ReplayFrame {
    double seconds = kFirstFrameSeconds;
    InputState atInput, afterBots;
    std::vector<std::string_view> callsAtInput, callsAfterBots;  // into the reader's bytes
};

class InputFrameReader {
  public:
    // Throws RunFileError when the bytes do not hold exactly that many frames.
    InputFrameReader(std::span<const std::uint8_t> bytes, std::uint64_t frames);
    // The next frame into out; false after the last one.
    bool Next(ReplayFrame& out);
    // Reads every frame: throws RunFileError at the first fault.
    static void Check(std::span<const std::uint8_t> bytes, std::uint64_t frames);

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::uint64_t frames_ = 0, done_ = 0, repeats_ = 0;
    bool ended_ = false;
    bool countRead_ = false;  // the record's repeat count is read, its frame is not
    InputState input_, afterBots_;
    double seconds_ = kFirstFrameSeconds;
    std::vector<std::string_view> callsAtInput_, callsAfterBots_;  // the last frame's
    std::vector<std::string_view> knownCalls_;
    void ReadRecord(ReplayFrame& out);
    void ReadCalls(std::span<const std::uint8_t> record, std::size_t& at, std::vector<std::string_view>& out);
};

}  // namespace qw::replay
