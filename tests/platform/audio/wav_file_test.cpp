/*
 * Checks WriteWav and ReadWav, both against raw bytes and against each other. For writing, small
 * helpers decode the little-endian fields of a finished file so that each header field can be
 * compared. For reading, WriteRaw() builds files byte by byte in layouts other than WriteWav's
 * 16-bit mono, so the reader is not tested merely against its own writer. Two tables then list the
 * layouts that must decode and the headers that must be refused.
 */
#include "platform/audio/wav_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "support/temp_dir.hpp"

namespace qw {
namespace {

// Opened in binary so that offsets in the vector match offsets in the file.
std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts together four little-endian bytes. The top byte is widened to unsigned before its shift,
// because as an int a value of 128 or more would reach the sign bit. The caller must make sure
// that four bytes exist at the offset.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Reads the same two bytes as a signed value: 0xC000 becomes -16384.
std::int16_t S16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::int16_t>(U16(b, at));
}

// Five samples of two bytes after a 44-byte header make 54 bytes. The size is asserted first,
// since the fixed offsets below are read without bounds checks.
TEST(WriteWav, WritesACanonicalMono16BitHeader) {
    test::TempDir dir;
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f};
    WriteWav(dir.path() / "x.wav", samples, 22050);
    const auto b = ReadBytes(dir.path() / "x.wav");
    ASSERT_EQ(b.size(), 44u + 2 * samples.size());
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own eight-byte chunk header, so it is 46 here.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U32(b, 16), 16u);     // fmt chunk size
    EXPECT_EQ(U16(b, 20), 1);       // PCM
    EXPECT_EQ(U16(b, 22), 1);       // mono
    EXPECT_EQ(U32(b, 24), 22050u);  // sample rate
    // Bytes per second: 22050 frames of one channel at two bytes each.
    EXPECT_EQ(U32(b, 28), 44100u);  // byte rate
    EXPECT_EQ(U16(b, 32), 2);       // block align
    EXPECT_EQ(U16(b, 34), 16);      // bits
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32(b, 40), 2 * samples.size());
    EXPECT_EQ(S16(b, 44), 0);
    // 0.5 * 32767 is 16383.5, which is rounded away from zero; simple truncation would give 16383.
    EXPECT_EQ(S16(b, 46), 16384);
    EXPECT_EQ(S16(b, 48), -16384);
    EXPECT_EQ(S16(b, 50), 32767);
    // The scale is 32767 on both sides, so full negative level is -32767 and not -32768.
    EXPECT_EQ(S16(b, 52), -32767);
}

// Values beyond full scale stop at the limits instead of wrapping round to the opposite sign, and
// a NaN becomes silence.
TEST(WriteWav, ClampsOutOfRangeAndNonFiniteSamples) {
    test::TempDir dir;
    const std::vector<float> samples{3.0f, -7.0f, std::nanf("")};
    WriteWav(dir.path() / "x.wav", samples, 44100);
    const auto b = ReadBytes(dir.path() / "x.wav");
    EXPECT_EQ(S16(b, 44), 32767);
    EXPECT_EQ(S16(b, 46), -32767);
    EXPECT_EQ(S16(b, 48), 0);
}

// The tone peaks at 0.8, so clamping plays no part. One 16-bit step is about 0.00003, which the
// tolerance of 0.0001 covers.
TEST(WriteWav, RoundTripsThroughReadWav) {
    test::TempDir dir;
    std::vector<float> samples(1000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(0.05f * static_cast<float>(i)) * 0.8f;
    WriteWav(dir.path() / "tone.wav", samples, 32000);
    const AudioClip clip = ReadWav(dir.path() / "tone.wav");
    // The clip takes its name from the file name without the extension.
    EXPECT_EQ(clip.name, "tone");
    EXPECT_EQ(clip.sampleRate, 32000);
    ASSERT_EQ(clip.samples.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(clip.samples[i], samples[i], 1e-4);
}

// A WAV file of the given layout whose frames all hold `frame` (raw bytes of one frame).
void WriteRaw(const std::filesystem::path& path, std::uint16_t format, std::uint16_t channels,
              std::uint16_t bits, const std::vector<unsigned char>& frame, int frames) {
    // The file is put together in memory first and written in one go at the end.
    std::vector<unsigned char> b;
    // Appends the lowest byte first, the order WAV files use, whatever the byte order of the
    // machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    // The frame's length is taken as given and not checked against channels and bits, which lets
    // the rejection tests pair an arbitrary frame with a faulty header.
    const auto dataSize = static_cast<std::uint32_t>(frame.size() * static_cast<std::size_t>(frames));
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The parts after the size field: the WAVE tag, the fmt chunk with its header, the LIST chunk
    // with its header, the data chunk's header and the samples.
    u32(4 + 8 + 16 + 8 + 4 + 8 + dataSize);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(format);
    u16(channels);
    u32(8000);
    // Byte rate and block align both follow from the frame's length: a four-byte frame gives 32000
    // and 4.
    u32(8000u * frame.size());
    u16(static_cast<std::uint16_t>(frame.size()));
    u16(bits);
    b.insert(b.end(), {'L', 'I', 'S', 'T'});  // a chunk readers must skip
    u32(4);
    b.insert(b.end(), {'a', 'b', 'c', 'd'});
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(dataSize);
    for (int i = 0; i < frames; ++i) b.insert(b.end(), frame.begin(), frame.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
}

// One sample layout: the header fields, the raw bytes of a frame and the mono value it must decode
// to.
struct LayoutCase {
    const char* name;
    std::uint16_t format, channels, bits;
    std::vector<unsigned char> frame;
    float expected;
};

class ReadWavLayout : public testing::TestWithParam<LayoutCase> {};

// Three frames must give three samples whatever the channel count. The frames are alike, so
// checking the middle one also shows that the reader advanced by the right number of bytes.
TEST_P(ReadWavLayout, DecodesToMonoFloat) {
    const LayoutCase& c = GetParam();
    test::TempDir dir;
    WriteRaw(dir.path() / "in.wav", c.format, c.channels, c.bits, c.frame, 3);
    const AudioClip clip = ReadWav(dir.path() / "in.wav");
    EXPECT_EQ(clip.sampleRate, 8000);
    ASSERT_EQ(clip.samples.size(), 3u);
    EXPECT_NEAR(clip.samples[1], c.expected, 1e-3);
}

const float kHalf = 0.5f;
// Copies the float in the machine's own byte order, which matches the file's on little-endian
// hosts.
std::vector<unsigned char> FloatBytes(float f) {
    std::vector<unsigned char> b(4);
    std::memcpy(b.data(), &f, 4);
    return b;
}

// Each format is scaled by its own range. Eight-bit samples are unsigned around 128, so 192 gives
// 64 / 128 = 0.5. The wider integers are signed and little-endian: bytes 00 c0 are -16384, and
// -16384 / 32768 is -0.5. Format 3 holds floats, which need no scaling.
INSTANTIATE_TEST_SUITE_P(Layouts, ReadWavLayout,
                         testing::Values(LayoutCase{"u8", 1, 1, 8, {192}, 0.5f},
                                         LayoutCase{"s16", 1, 1, 16, {0x00, 0xc0}, -0.5f},
                                         LayoutCase{"s24", 1, 1, 24, {0x00, 0x00, 0x40}, 0.5f},
                                         LayoutCase{"s32", 1, 1, 32, {0, 0, 0, 0xc0}, -0.5f},
                                         LayoutCase{"float", 3, 1, 32, FloatBytes(kHalf), 0.5f},
                                         // stereo is mixed down: (0.5 + 0) / 2
                                         LayoutCase{"stereo16", 1, 2, 16, {0x00, 0x40, 0x00, 0x00}, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Header values the reader must refuse, and the field name its error must contain.
struct BadWavCase {
    const char* name;
    std::uint16_t format, channels, bits;
    const char* field;
};

class ReadWavRejects : public testing::TestWithParam<BadWavCase> {};

// The frame bytes are mere filler: the header alone has to cause the error, which must name the
// path, the clip and the field.
TEST_P(ReadWavRejects, NamingFileAndField) {
    const BadWavCase& c = GetParam();
    test::TempDir dir;
    const auto path = dir.path() / "broken.wav";
    WriteRaw(path, c.format, c.channels, c.bits, {0, 0, 0, 0}, 2);
    try {
        ReadWav(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(path.string()), std::string::npos) << what;
        EXPECT_NE(what.find("clip 'broken'"), std::string::npos) << what;
        EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
}

// Each row spoils one header value and keeps the other two acceptable, so the field named in the
// error can be pinned to that value.
INSTANTIATE_TEST_SUITE_P(Headers, ReadWavRejects,
                         testing::Values(BadWavCase{"compressed", 2, 1, 16, "audioFormat"},
                                         BadWavCase{"oddBits", 1, 1, 12, "bitsPerSample"},
                                         BadWavCase{"noChannels", 1, 0, 16, "channels"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no RIFF tag there is no header field to blame, so just the exception type is checked.
TEST(ReadWav, RejectsAFileThatIsNotRiff) {
    test::TempDir dir;
    std::ofstream(dir.path() / "junk.wav") << "this is not audio";
    EXPECT_THROW(ReadWav(dir.path() / "junk.wav"), std::runtime_error);
}

}  // namespace
}  // namespace qw
