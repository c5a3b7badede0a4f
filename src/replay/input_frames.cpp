/*
 * Turns each frame's input and calls into a compact stream of records and back. InputFrameWriter
 * compares a frame with the one before it: an equal frame only raises a counter, and a different
 * one writes that counter, then flags, then the parts that changed. InputFrameReader holds the
 * same running state and applies the records in the same order, handing out one frame per Next.
 * Both sides also build the same table of known calls, so their starting state, field order and
 * limits have to change together.
 */
#include "replay/input_frames.hpp"

#include <cstring>
#include <optional>
#include <string>

#include "replay/byte_io.hpp"

namespace qw::replay {

namespace {

// These bits are stored in the run file, so a changed value would misread runs already saved. The
// reader compares the whole byte with kEnd; an end mark mixed with other bits is refused as
// unknown.
enum Flags : std::uint8_t {
    kInput = 1,
    kBots = 2,
    kCallsAtInput = 4,
    kCallsAfterBots = 8,
    kLength = 16,
    kEnd = 0x80
};
// Also stored in the file. The groups follow one another in the order of their bits, in
// WriteChange and ReadChange alike.
enum Groups : std::uint8_t {
    kKeys = 1,
    kMouse = 2,
    kKeyboardAxis = 4,
    kGamepadAxis = 8,
    kScriptAxis = 16,
    kTilt = 32,
    kTouches = 64
};
// Each set of keys is stored in 16 bits, so the count has to stay at 16 or less unless the field
// is widened on both sides.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);
constexpr std::size_t kMaxCallsPerFrame = 64;
constexpr std::size_t kMaxCallSize = 4096;
// Limits the zigzag form, so a finger's id can run from -524288 to 524288.
constexpr std::uint32_t kMaxFinger = 1u << 20;
// Writer and reader stop adding to their tables at this same size; otherwise the call numbers
// would drift apart.
constexpr std::size_t kMaxKnownCalls = 4096;

// Bit for bit, so that -0 and NaN come back as they went.
bool Same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool Same(Vector3 a, Vector3 b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}

// Key i becomes bit i: with keys 0 and 3 set the result is 9.
std::uint16_t Bits(const std::array<bool, kKeyCount>& keys) {
    std::uint16_t bits = 0;
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (keys[i]) bits = static_cast<std::uint16_t>(bits | (1u << i));
    return bits;
}
void FromBits(std::uint64_t bits, std::array<bool, kKeyCount>& keys) {
    for (std::size_t i = 0; i < kKeyCount; ++i) keys[i] = (bits >> i) & 1u;
}

std::uint8_t MouseBits(const InputState& s) {
    return static_cast<std::uint8_t>((s.mouseHeld ? 1 : 0) | (s.mouseDown ? 2 : 0) | (s.mouseUp ? 4 : 0));
}

// The pointer's place counts only while its button is down, goes down or comes up: nothing reads
// it otherwise. Where it rests (on the desktop over the window, in the browser where the tap that
// started the game was) is left out, so that the same play makes the same bytes everywhere.
InputState Recordable(const InputState& s) {
    InputState r = s;
    if (!MouseBits(r)) r.mousePosition = {};
    return r;
}

// Slots from touchCount on are not compared, since they may hold leftovers of earlier touches. The
// order counts: the same two fingers in swapped slots are a change.
bool SameTouches(const InputState& a, const InputState& b) {
    if (a.touchCount != b.touchCount) return false;
    for (int i = 0; i < a.touchCount; ++i) {
        const Touch& x = a.touches[static_cast<std::size_t>(i)];
        const Touch& y = b.touches[static_cast<std::size_t>(i)];
        if (x.fingerId != y.fingerId || x.phase != y.phase || !Same(x.position.x, y.position.x) ||
            !Same(x.position.y, y.position.y))
            return false;
    }
    return true;
}

// Gives the groups in which the two states differ. One differing member marks its whole group,
// because WriteChange stores groups complete.
std::uint8_t Changes(const InputState& from, const InputState& to) {
    std::uint8_t g = 0;
    if (from.keys != to.keys || from.keysDown != to.keysDown || from.keysUp != to.keysUp) g |= kKeys;
    if (MouseBits(from) != MouseBits(to) || !Same(from.mousePosition, to.mousePosition)) g |= kMouse;
    const Steering &a = from.steering, &b = to.steering;
    if (!Same(a.keys, b.keys)) g |= kKeyboardAxis;
    if (!Same(a.stick, b.stick)) g |= kGamepadAxis;
    // An axis scripted to 0 is not the same as no scripted axis, so presence is compared before
    // the value.
    if (a.scripted.has_value() != b.scripted.has_value() || (a.scripted && !Same(*a.scripted, *b.scripted)))
        g |= kScriptAxis;
    if (!Same(a.tilt, b.tilt)) g |= kTilt;
    if (!SameTouches(from, to)) g |= kTouches;
    return g;
}

void WriteVector(ByteWriter& w, Vector3 v) {
    w.F32(v.x);
    w.F32(v.y);
    w.F32(v.z);
}

// Stores the new values themselves, not differences. The groups byte comes first because the
// reader needs it to know which fields follow.
void WriteChange(ByteWriter& w, std::uint8_t groups, const InputState& s) {
    w.U8(groups);
    if (groups & kKeys) {
        w.Fixed(Bits(s.keys), 2);
        w.Fixed(Bits(s.keysDown), 2);
        w.Fixed(Bits(s.keysUp), 2);
    }
    if (groups & kMouse) {
        w.U8(MouseBits(s));
        WriteVector(w, s.mousePosition);
    }
    if (groups & kKeyboardAxis) w.F32(s.steering.keys);
    if (groups & kGamepadAxis) w.F32(s.steering.stick);
    if (groups & kScriptAxis) {
        // An unset axis still takes its four bytes, as 0, so the group has a fixed size; the flag
        // after it tells unset from a real 0.
        w.F32(s.steering.scripted.value_or(0.0f));
        w.U8(s.steering.scripted ? 1 : 0);
    }
    if (groups & kTilt) WriteVector(w, s.steering.tilt);
    if (groups & kTouches) {
        w.U8(static_cast<std::uint8_t>(s.touchCount));
        for (int i = 0; i < s.touchCount; ++i) {
            const Touch& t = s.touches[static_cast<std::size_t>(i)];
            // Zigzag: a negative finger stays short.
            const auto id = static_cast<std::uint32_t>(t.fingerId);
            // The shift right by 31 is all ones for a negative id and 0 otherwise: -1 becomes 1,
            // and 2 becomes 4. Shifting the unsigned copy left avoids signed overflow.
            w.Varint((id << 1) ^ static_cast<std::uint32_t>(t.fingerId >> 31));
            w.F32(t.position.x);
            w.F32(t.position.y);
            w.U8(static_cast<std::uint8_t>(t.phase));
        }
    }
}

Vector3 ReadVector(ByteReader& r, const char* field) {
    // Declarators are evaluated from left to right, so x, y and z come off the stream in order; as
    // arguments of a function call their order would not be fixed.
    const float x = r.F32(field), y = r.F32(field), z = r.F32(field);
    return {x, y, z};
}

// The state passed in holds the values the change is measured from, and groups that are absent
// keep them.
void ReadChange(ByteReader& r, InputState& s) {
    const std::uint8_t groups = r.U8("input change");
    // An unknown group has no known length, so nothing after it could be read correctly.
    if (groups & ~(kKeys | kMouse | kKeyboardAxis | kGamepadAxis | kScriptAxis | kTilt | kTouches))
        throw RunFileError("input change: unknown groups " + std::to_string(groups));
    if (groups & kKeys) {
        for (auto* keys : {&s.keys, &s.keysDown, &s.keysUp}) {
            const std::uint64_t bits = r.Fixed(2, "keys");
            // A bit past the last key is refused, not dropped, because the writer cannot produce
            // one.
            if (bits >> kKeyCount) throw RunFileError("keys: unknown key bits");
            FromBits(bits, *keys);
        }
    }
    if (groups & kMouse) {
        const std::uint8_t m = r.U8("mouse");
        if (m & ~7u) throw RunFileError("mouse: unknown button bits");
        s.mouseHeld = m & 1;
        s.mouseDown = m & 2;
        s.mouseUp = m & 4;
        s.mousePosition = ReadVector(r, "mouse");
    }
    if (groups & kKeyboardAxis) s.steering.keys = r.F32("keyboard axis");
    if (groups & kGamepadAxis) s.steering.stick = r.F32("gamepad axis");
    if (groups & kScriptAxis) {
        const float axis = r.F32("script axis");
        const std::uint8_t set = r.U8("script axis");
        if (set > 1) throw RunFileError("axes: the script axis flag is " + std::to_string(set));
        s.steering.scripted = set == 1 ? std::optional<float>(axis) : std::nullopt;
    }
    if (groups & kTilt) s.steering.tilt = ReadVector(r, "tilt");
    if (groups & kTouches) {
        const std::uint8_t n = r.U8("touches");
        // Checked before the loop, since n is the bound for indexing the touches array.
        if (n > InputState::kMaxTouches) throw RunFileError("touches: " + std::to_string(n) + " fingers");
        s.touchCount = n;
        for (std::size_t i = 0; i < n; ++i) {
            Touch& t = s.touches[i];
            const auto z = static_cast<std::uint32_t>(r.Count(kMaxFinger, "touch finger"));
            // Undoes the zigzag: 1 gives 0 ^ -1 = -1, and 4 gives 2.
            t.fingerId = static_cast<int>(z >> 1) ^ -static_cast<int>(z & 1);
            t.position.x = r.F32("touch");
            t.position.y = r.F32("touch");
            const std::uint8_t phase = r.U8("touch phase");
            // Checked before the cast to the enum. A phase added after Canceled would be refused
            // until this limit moves.
            if (phase > static_cast<std::uint8_t>(TouchPhase::Canceled))
                throw RunFileError("touch phase: " + std::to_string(phase) + " is out of range");
            t.phase = static_cast<TouchPhase>(phase);
        }
    }
}

}  // namespace

void PackedCalls::Add(std::string_view step) {
    if (count_ >= kMaxCallsPerFrame || step.size() > kMaxCallSize) return;  // beyond what a reader takes
    ByteWriter w(bytes_);
    // The length in front of the step is how WriteCalls finds where each one ends.
    w.Text(step);
    ++count_;
}

InputFrameWriter::InputFrameWriter() {
    bytes_.reserve(64 * 1024);  // hours of steady play before it grows
}

// Takes the packed steps apart again and writes each as a number or in full. The third different
// call of a run has number 2, so its repeat is tag 5, while a new step of 20 bytes is tag 40 and
// then its text.
void InputFrameWriter::WriteCalls(const PackedCalls& calls) {
    ByteWriter w(bytes_);
    w.Varint(calls.count());
    ByteReader r(calls.bytes());
    while (r.left() > 0) {
        const std::size_t size = r.Varint("call");
        const auto text = r.Bytes(size, "call");
        const std::string_view step(reinterpret_cast<const char*>(text.data()), text.size());
        std::size_t known = 0;
        while (known < knownCalls_.size() && knownCalls_[known] != step) ++known;
        // The search ends at the table's size when the step is new.
        if (known < knownCalls_.size()) {
            w.Varint(2 * known + 1);
            continue;
        }
        // Past the table's size a call is written in full each time.
        if (knownCalls_.size() < kMaxKnownCalls) knownCalls_.emplace_back(step);
        w.Varint(2 * step.size());
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
}

void InputFrameWriter::Reset() {
    bytes_.clear();
    knownCalls_.clear();
    // Everything here has to match what a new InputFrameReader starts from: blank input, no calls
    // and the first frame's length. The first frame is written as a change from that state.
    lastInput_ = lastAfterBots_ = InputState{};
    lastCallsAtInput_.Clear();
    lastCallsAfterBots_.Clear();
    lastSeconds_ = kFirstFrameSeconds;
    frames_ = repeats_ = 0;
}

void InputFrameWriter::Frame(double seconds, const InputState& realAtInput, const PackedCalls& callsAtInput,
                             const InputState& realAfterBots, const PackedCalls& callsAfterBots) {
    ++frames_;
    // Compared and remembered in this form, so a pointer that moves with no button in use does not
    // end a run of repeats.
    const InputState atInput = Recordable(realAtInput), afterBots = Recordable(realAfterBots);
    const std::uint8_t inputChanges = Changes(lastInput_, atInput);
    // Two comparisons for two uses: the bots' change is stored against this frame's input, while a
    // repeat is judged against the bots' result of the last frame. A bot holding the same key
    // throughout changes the input each frame and still repeats.
    const std::uint8_t botChanges = Changes(atInput, afterBots);
    const bool sameAfterBots = Changes(lastAfterBots_, afterBots) == 0;
    const bool lengthChanged = std::memcmp(&seconds, &lastSeconds_, sizeof seconds) != 0;
    // A bot that looks at the colliders every frame makes the same call every frame.
    if (inputChanges == 0 && sameAfterBots && !lengthChanged && callsAtInput == lastCallsAtInput_ &&
        callsAfterBots == lastCallsAfterBots_) {
        // Nothing else needs updating, as the frame equals the remembered one. From the start, 300
        // blank frames of the first length come to three bytes in all: 0xAC, 0x02 for the count
        // and 0x80 for the end.
        ++repeats_;
        return;
    }
    ByteWriter w(bytes_);
    // The count belongs to the frames before this one, so it goes out ahead of this frame's flags,
    // even when it is 0.
    w.Varint(repeats_);
    repeats_ = 0;
    w.U8(static_cast<std::uint8_t>(
        (inputChanges ? kInput : 0) | (botChanges ? kBots : 0) | (callsAtInput.count() ? kCallsAtInput : 0) |
        (callsAfterBots.count() ? kCallsAfterBots : 0) | (lengthChanged ? kLength : 0)));
    if (inputChanges) WriteChange(w, inputChanges, atInput);
    if (botChanges) WriteChange(w, botChanges, afterBots);
    if (lengthChanged) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &seconds, sizeof bits);
        w.Fixed(bits, 8);
        lastSeconds_ = seconds;
    }
    if (callsAtInput.count()) WriteCalls(callsAtInput);
    if (callsAfterBots.count()) WriteCalls(callsAfterBots);
    lastInput_ = atInput;
    lastAfterBots_ = afterBots;
    lastCallsAtInput_ = callsAtInput;
    lastCallsAfterBots_ = callsAfterBots;
}

// Writes out the repeats still pending, which no later frame will carry. Call it once after the
// last Frame; Reset has to come before any new frame.
void InputFrameWriter::Finish() {
    ByteWriter w(bytes_);
    w.Varint(repeats_);
    repeats_ = 0;
    w.U8(kEnd);
}

// Reads nothing yet, so faults only surface from Next. The bytes are viewed, not copied, and must
// outlive both the reader and the calls in the frames it hands out.
InputFrameReader::InputFrameReader(std::span<const std::uint8_t> bytes, std::uint64_t frames)
    : bytes_(bytes), frames_(frames) {}

// Yields one frame per call, so a record with repeats spans several calls. With a count of 2, the
// first call reads the count and repeats, the second repeats, and the third goes straight to the
// flags.
void InputFrameReader::ReadRecord(ReplayFrame& out) {
    ByteReader r(bytes_.subspan(at_));
    // countRead_ tells a count that has been used up from one not yet read; without it the flags
    // would be taken for another count.
    if (repeats_ == 0 && !countRead_) {
        repeats_ = r.Varint("frame repeats");
        countRead_ = true;
        // done_ never exceeds frames_, so the subtraction cannot wrap. The check also keeps a
        // damaged count from replaying frames without end.
        if (repeats_ > frames_ - done_) throw RunFileError("input: more frames than the header says");
    }
    if (repeats_ > 0) {
        // Moves past the count on the call that read it, and by 0 on the later repeats.
        at_ += r.at();
        --repeats_;
        out.atInput = input_;
        out.afterBots = afterBots_;
        out.callsAtInput = callsAtInput_;
        out.callsAfterBots = callsAfterBots_;
        out.seconds = seconds_;
        return;
    }
    countRead_ = false;
    const std::uint8_t flags = r.U8("frame flags");
    if (flags == kEnd) {
        at_ += r.at();
        ended_ = true;
        return;
    }
    if (flags & ~(kInput | kBots | kCallsAtInput | kCallsAfterBots | kLength))
        throw RunFileError("frame flags: unknown bits " + std::to_string(flags));
    // Tested after the end mark, which is valid exactly when all the frames are done.
    if (done_ >= frames_) throw RunFileError("input: more frames than the header says");
    if (flags & kInput) ReadChange(r, input_);
    // The bots' change is measured from this frame's input, so the copy has to follow the input's
    // change. With no kBots flag, the two states are equal.
    afterBots_ = input_;
    if (flags & kBots) ReadChange(r, afterBots_);
    if (flags & kLength) {
        const std::uint64_t bits = r.Fixed(8, "frame length");
        double seconds = 0;
        std::memcpy(&seconds, &bits, sizeof seconds);
        // What a frame loop hands the engine: up to a few seconds after a stall, never less than 0.
        if (!(seconds >= 0 && seconds <= 3600)) throw RunFileError("frame length: out of range");
        // Stays in force until a record brings another length.
        seconds_ = seconds;
    }
    // ReadCalls opens its own reader at at_, so the position has to pass the fixed fields first.
    at_ += r.at();
    // Next has emptied both lists, so a record without the flag means no calls, not the last
    // frame's.
    if (flags & kCallsAtInput) ReadCalls(bytes_, at_, out.callsAtInput);
    if (flags & kCallsAfterBots) ReadCalls(bytes_, at_, out.callsAfterBots);
    out.atInput = input_;
    out.afterBots = afterBots_;
    out.seconds = seconds_;
    // Kept for the repeats that may follow, which hand out the same calls again.
    callsAtInput_ = out.callsAtInput;
    callsAfterBots_ = out.callsAfterBots;
}

void InputFrameReader::ReadCalls(std::span<const std::uint8_t> bytes, std::size_t& at,
                                 std::vector<std::string_view>& out) {
    ByteReader r(bytes.subspan(at));
    const std::size_t n = r.Count(kMaxCallsPerFrame, "calls");
    // The writer sets the flag only when there are calls, so each frame has a single valid form.
    if (n == 0) throw RunFileError("calls: an empty list is marked present");
    for (std::size_t i = 0; i < n; ++i) {
        // A rough cap for both kinds of tag; the exact limits follow, as they differ for a repeat
        // and a new call.
        const std::uint64_t tag = r.Count(2 * kMaxCallSize + 2 * kMaxKnownCalls, "call");
        if (tag & 1) {
            const std::uint64_t known = tag / 2;
            if (known >= knownCalls_.size())
                throw RunFileError("call: repeats call " + std::to_string(known) + " of " +
                                   std::to_string(knownCalls_.size()));
            out.push_back(knownCalls_[known]);
            continue;
        }
        if (tag / 2 > kMaxCallSize)
            throw RunFileError("call: longer than " + std::to_string(kMaxCallSize) + " bytes");
        const auto text = r.Bytes(tag / 2, "call");
        const std::string_view step(reinterpret_cast<const char*>(text.data()), text.size());
        // Added under the same condition and in the same order as in WriteCalls, which is what
        // makes the numbers agree.
        if (knownCalls_.size() < kMaxKnownCalls) knownCalls_.push_back(step);
        out.push_back(step);
    }
    at += r.at();
}

// After a throw, drop the reader: its state may be partway through a record, and once the end mark
// has been read a further call just returns false.
bool InputFrameReader::Next(ReplayFrame& out) {
    out.callsAtInput.clear();
    out.callsAfterBots.clear();
    if (ended_) return false;
    ReadRecord(out);
    if (ended_) {
        // Too many frames are caught in ReadRecord; this catches an end mark that comes too early.
        if (done_ != frames_)
            throw RunFileError("input: " + std::to_string(done_) + " frames where the header says " +
                               std::to_string(frames_));
        if (at_ != bytes_.size()) throw RunFileError("input: bytes after its end");
        return false;
    }
    ++done_;
    return true;
}

// Goes through the same Next as playback and discards the frames, so bytes that pass will replay
// to the end with the same frame count.
void InputFrameReader::Check(std::span<const std::uint8_t> bytes, std::uint64_t frames) {
    InputFrameReader reader(bytes, frames);
    ReplayFrame frame;
    while (reader.Next(frame)) {
    }
}

}  // namespace qw::replay
