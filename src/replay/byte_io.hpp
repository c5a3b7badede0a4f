/*
 * Writes and reads the number, float and text fields of a run file over plain byte buffers.
 * ByteWriter appends to a vector that its caller owns. ByteReader walks a span: a read checks the
 * bytes left through Need, then moves the position forward. The fields carry no type marks, so a
 * reader has to ask for the same fields, in the same order and widths, as the writer put them.
 */
#pragma once
// Little-endian bytes and varints for the run file. The reader never reads past its end: a short
// or bad field throws RunFileError naming the field.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "replay/run_file_error.hpp"

namespace qw::replay {

class ByteWriter {
  public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void U8(std::uint8_t v) { out_.push_back(v); }
    void Fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Varint(std::uint64_t v) {
        // Seven bits to a byte, low ones first, the top bit set while more follow: 300 goes out as
        // 0xAC, 0x02.
        while (v >= 0x80) {
            out_.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        out_.push_back(static_cast<std::uint8_t>(v));
    }
    void F32(float f) {
        std::uint32_t bits = 0;
        // Copies the bit pattern, so -0 and NaN survive the trip.
        std::memcpy(&bits, &f, sizeof bits);
        Fixed(bits, 4);
    }
    void Text(std::string_view s) {
        Varint(s.size());
        out_.insert(out_.end(), s.begin(), s.end());
    }

  private:
    std::vector<std::uint8_t>& out_;
};

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> in) : in_(in) {}
    std::size_t left() const { return in_.size() - at_; }
    std::size_t at() const { return at_; }
    std::uint8_t U8(const char* field) {
        Need(1, field);
        return in_[at_++];
    }
    std::uint64_t Fixed(int bytes, const char* field) {
        Need(static_cast<std::size_t>(bytes), field);
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(in_[at_++]) << (8 * i);
        return v;
    }
    std::uint64_t Varint(const char* field) {
        std::uint64_t v = 0;
        // Shifts 0 to 63 allow ten bytes; a tenth that still announces another ends in the throw.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = U8(field);
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        throw RunFileError(std::string(field) + ": number too long");
    }
    // A varint no larger than max.
    std::uint64_t Count(std::uint64_t max, const char* field) {
        const std::uint64_t v = Varint(field);
        if (v > max) throw RunFileError(std::string(field) + ": " + std::to_string(v) + " is out of range");
        return v;
    }
    float F32(const char* field) {
        const auto bits = static_cast<std::uint32_t>(Fixed(4, field));
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    std::string Text(std::size_t maxSize, const char* field) {
        const std::size_t n = Count(maxSize, field);
        // Checked before the string is built, so a damaged length allocates nothing.
        Need(n, field);
        std::string s(reinterpret_cast<const char*>(in_.data() + at_), n);
        at_ += n;
        return s;
    }
    // Returns a view, not a copy: it is valid only as long as the bytes under the reader.
    std::span<const std::uint8_t> Bytes(std::size_t n, const char* field) {
        Need(n, field);
        auto s = in_.subspan(at_, n);
        at_ += n;
        return s;
    }

  private:
    void Need(std::size_t n, const char* field) const {
        // Compares with what is left instead of adding n to at_, which a huge n could wrap.
        if (left() < n) throw RunFileError(std::string(field) + ": the file is cut short");
    }
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

}  // namespace qw::replay
