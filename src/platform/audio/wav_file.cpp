/*
 * Turns mono float samples into a 16-bit PCM WAV image and parses WAV bytes back into a mono clip.
 * The writer builds the complete file in memory with the little-endian helpers and hands it to
 * WriteOutputFile in one call. The reader loads the complete file, walks its chunks to collect the
 * format fields and the place of the sample data, checks them after the walk, then decodes and
 * averages frame by frame. No state is kept between calls.
 */
#include "platform/audio/wav_file.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/file_access.hpp"
#include "platform/system/output_file.hpp"

namespace qw {
namespace {

// Low byte first on any machine: 0x1234 goes out as 34 12.
void PutU16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}

// Copies exactly four characters, so tag must have at least that many; the terminator is not
// written.
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Widening each byte before the shift keeps a top byte of 0x80 or more out of an int's sign bit.
// The caller must have four readable bytes at p.
std::uint32_t GetU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t GetU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& field, const std::string& what) {
    throw std::runtime_error(path.string() + ": clip '" + path.stem().string() + "': field '" + field +
                             "': " + what);
}

// One sample of the given layout at p, scaled to [-1, 1].
float DecodeSample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::memcpy(&f, p, sizeof f);
        // A NaN or infinity becomes silence here, since it would otherwise spoil the average of
        // its frame.
        return std::isfinite(f) ? f : 0.0f;
    }
    switch (bits) {
        case 8:
            // Eight-bit samples are unsigned with silence at 128: 0 gives -1, 255 gives 127/128.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(GetU16(p)) / 32768.0f;
        case 24: {
            std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
            // Extends the sign of a 24-bit value: 0xFFFFFF is 16777215, less 16777216 gives -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            // Only 32-bit integers arrive here, because ReadWav refuses other widths before
            // decoding.
            return static_cast<float>(static_cast<std::int32_t>(GetU32(p))) / 2147483648.0f;
    }
}

}  // namespace

void WriteWav(const std::filesystem::path& path, std::span<const float> samples, int rate) {
    if (rate <= 0) throw std::runtime_error(path.string() + ": sample rate must be positive");
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 8 less than the file: 100
    // samples make 200 data bytes and 236 here.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<std::uint32_t>(rate));
    PutU32(out, static_cast<std::uint32_t>(rate) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples) {
        // NaN must be caught before the clamp, which would pass it on to lround. Scaling by 32767
        // keeps +1 within int16 range, and -1 becomes -32767.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    const std::string why =
        WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(out.data()), out.size()));
    if (!why.empty()) throw std::runtime_error("cannot write " + path.string() + ": " + why);
}

AudioClip ReadWav(const std::filesystem::path& path) {
    FileRead file = ReadRegularFile(path);
    if (!file.ok()) throw std::runtime_error(path.string() + ": " + file.error);
    const std::string_view text = file.bytes;
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(text.data()),
                                               text.size());
    // The length test comes first so that both tag comparisons stay inside the buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) Fail(path, "RIFF", "not a RIFF file");
    if (std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) Fail(path, "WAVE", "not a WAVE file");

    int channels = 0, bits = 0, rate = 0;
    bool isFloat = false, haveFormat = false;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t size = GetU32(chunk + 4);
        const std::size_t body = at + 8;
        // Cannot wrap, because the loop condition guarantees that body is at most the file size.
        const std::size_t avail = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) Fail(path, "fmt ", "format chunk too short");
            const unsigned char* f = bytes.data() + body;
            std::uint16_t tag = GetU16(f);
            channels = GetU16(f + 2);
            rate = static_cast<int>(GetU32(f + 4));
            bits = GetU16(f + 14);
            if (tag == 0xfffe && size >= 26 && avail >= 26) tag = GetU16(f + 24);  // extensible: subformat
            if (tag != 1 && tag != 3) Fail(path, "fmt .audioFormat", "only PCM and float are supported");
            isFloat = tag == 3;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.data() + body;
            dataSize = std::min(size, avail);  // tolerate a truncated final chunk
        }
        // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14. Chunks of
        // other kinds are skipped by the same step.
        at = body + size + (size & 1);
    }
    // These checks wait for the end of the walk, so the format and data chunks may come in either
    // order.
    if (!haveFormat) Fail(path, "fmt ", "missing format chunk");
    if (data == nullptr) Fail(path, "data", "missing data chunk");
    if (channels < 1) Fail(path, "fmt .channels", "must be at least 1");
    if (rate < 1000 || rate > 384000) Fail(path, "fmt .sampleRate", "out of range: " + std::to_string(rate));
    // Must stay ahead of the division below: with at least 8 bits and one channel, frameBytes
    // cannot be zero.
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        Fail(path, "fmt .bitsPerSample", "unsupported: " + std::to_string(bits));

    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (static_cast<std::size_t>(bits) / 8);
    // Drops a partial last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames.
    const std::size_t frames = dataSize / frameBytes;
    AudioClip clip;
    clip.name = path.stem().string();
    clip.sampleRate = rate;
    clip.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum +=
                DecodeSample(data + i * frameBytes + static_cast<std::size_t>(c) * (bits / 8), bits, isFloat);
        clip.samples[i] = sum / static_cast<float>(channels);
    }
    return clip;
}

}  // namespace qw
