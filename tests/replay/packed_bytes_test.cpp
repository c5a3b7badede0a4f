// The input's packer: whatever goes in comes out the same, repeats shrink, and packed bytes that
// are damaged are refused without reading or writing out of bounds.
#include "replay/packed_bytes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/random.hpp"
#include "replay/run_file_error.hpp"

namespace qw::replay {
namespace {

// Takes ints so that computed values can stand in the list; bytes in braces would refuse them as
// narrowing.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> list) {
    std::vector<std::uint8_t> v;
    for (int b : list) v.push_back(static_cast<std::uint8_t>(b));
    return v;
}

// The same seed gives the same bytes, so a failing case can be repeated.
std::vector<std::uint8_t> Noise(std::size_t n, std::uint64_t seed) {
    Pcg32 random(seed);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = static_cast<std::uint8_t>(random.Next());
    return v;
}

TEST(PackedBytes, WhatGoesInComesOut) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"nothing", {}},
        {"one byte", Bytes({7})},
        {"shorter than a match", Bytes({1, 2, 3, 1, 2, 3})},
        {"noise", Noise(5000, 1)},
        {"one byte again and again", std::vector<std::uint8_t>(70000, 0x2a)},
    };
    // A bot's steering: a few records in a loop, with a surprise now and then and a long literal.
    std::vector<std::uint8_t> loop;
    // Three records of five bytes make one period of 15. With six surprises of 40 bytes the loop
    // is 15240 bytes long, so packing must bring it under 762.
    for (int i = 0; i < 3000; ++i) {
        const auto record = Bytes({0, 8, 2, 1, i % 3 == 0 ? 3 : 5});
        loop.insert(loop.end(), record.begin(), record.end());
        if (i % 500 == 0) {
            const auto surprise = Noise(40, static_cast<std::uint64_t>(i));
            loop.insert(loop.end(), surprise.begin(), surprise.end());
        }
    }
    // Added at the end, since the last check picks the 70000 equal bytes by their index, 4.
    cases.push_back({"a steering loop", loop});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto packed = PackBytes(c.bytes);
        EXPECT_EQ(UnpackBytes(packed, c.bytes.size(), "input"), c.bytes);
    }
    EXPECT_LT(PackBytes(loop).size(), loop.size() / 20) << "a loop packs to a small part of itself";
    // The length of the repeat must itself be stored compactly: one byte for each 255 would
    // already take about 275.
    EXPECT_LT(PackBytes(cases[4].bytes).size(), 16u);
}

TEST(PackedBytes, DamageIsRefusedNamingTheField) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> packed;
        std::size_t size;
        const char* says;
    };
    // In the first byte the high four bits count the literals and the low four give the match
    // length. So 0x30 announces three literals, and {0x10, 9, 2} is one literal followed by a
    // reference two bytes back when only one has been written. A count of 15, as in 0xf0, goes on
    // in the next byte.
    const Case cases[] = {
        {"cut short in the literals", Bytes({0x30, 1, 2}), 3, "cut short"},
        {"no token where bytes are due", {}, 1, "cut short"},
        {"literals past the size", Bytes({0x30, 1, 2, 3}), 2, "past its size"},
        {"a reference before the start", Bytes({0x10, 9, 2}), 10, "out of range"},
        {"a reference to no bytes", Bytes({0x10, 9, 0}), 10, "no bytes"},
        {"a match past the size", Bytes({0x12, 9, 1}), 4, "past its size"},
        {"bytes after the end", Bytes({0x10, 9, 0x55}), 1, "after its end"},
        {"a long count cut short", Bytes({0xf0}), 40, "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)UnpackBytes(c.packed, c.size, "input");
            ADD_FAILURE() << "accepted";
        } catch (const RunFileError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can only match at the start, so this tests that
            // the message begins with the field name passed in.
            EXPECT_EQ(what.rfind("input: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

// Two outcomes are allowed: exactly the requested number of bytes, or a RunFileError. Any other
// exception escapes the catch and fails the test.
TEST(PackedBytes, RandomBytesNeverUnpackOutOfBounds) {
    Pcg32 random(11);
    for (int i = 0; i < 2000; ++i) {
        const auto packed = Noise(random.Below(64), static_cast<std::uint64_t>(i));
        // Chosen independently of the packed bytes, so the size mostly disagrees with what they
        // would unpack to.
        const std::size_t size = random.Below(300);
        try {
            EXPECT_EQ(UnpackBytes(packed, size, "input").size(), size);
        } catch (const RunFileError&) {
        }
    }
}

}  // namespace
}  // namespace qw::replay
