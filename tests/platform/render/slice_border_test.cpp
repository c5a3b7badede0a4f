// Where a sliced rectangle is cut, and how insets are read from files.
#include "platform/render/slice_border.hpp"

#include <gtest/gtest.h>

namespace qw::test {
namespace {

// The four cuts are the start, the end of the near inset, the beginning of the far inset, and the
// end. For start 10, length 100 and insets 8 and 24 they are 10, 18, 110 - 24 = 86 and 110. When
// the insets add up to more than the length, both scale by length over sum: 16 / 32 halves them to
// 4 and 12, so the inner cuts meet at 4.
TEST(SliceCuts, InsetsKeepTheirLengthOrShrinkInProportionWhenTheyDoNotFit) {
    struct Case {
        float start, length, nearInset, farInset;
        std::array<float, 4> cuts;
    };
    const Case cases[] = {
        {10, 100, 8, 24, {10, 18, 86, 110}},
        {10, 400, 8, 24, {10, 18, 386, 410}},  // a longer span stretches only the middle
        {0, 32, 8, 24, {0, 8, 8, 32}},         // exactly full: no middle
        {0, 16, 8, 24, {0, 4, 4, 16}},         // too short: both halve
        {5, 50, 0, 0, {5, 5, 55, 55}},
        {0, 0, 8, 8, {0, 0, 0, 0}},
        {0, 20, -5, 4, {0, 0, 16, 20}},  // a negative inset counts as none
    };
    for (const Case& c : cases) {
        const std::array<float, 4> got = SliceCuts(c.start, c.length, c.nearInset, c.farInset);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(got[i], c.cuts[i]) << "span " << c.start << " + " << c.length << ", insets "
                                               << c.nearInset << " / " << c.farInset << ", cut " << i;
    }
}

TEST(SliceBorderField, ReadsFourSidesAndRefusesNegativeOrMalformedOnes) {
    using Tr = FieldTraits<SliceBorder>;
    const LoadContext none;
    SliceBorder b;
    const json good = json::parse("[72, 76, 70.5, 0]");
    // The check returns an error message or nothing, so false means accepted. Assign runs only on
    // JSON that has passed it.
    ASSERT_FALSE(Tr::check(good, none));
    Tr::assign(b, good, none);
    EXPECT_EQ(b, (SliceBorder{72, 76, 70.5f, 0}));
    // 70.5 has an exact float form, so the dump can equal the original document.
    EXPECT_EQ(Tr::dump(b), good);

    struct Bad {
        const char* text;
        const char* why;
    };
    // Sides are named by position: left, bottom, right, top. 1e300 is a valid JSON number but far
    // beyond the largest float, about 3.4e38, so it is refused before any conversion.
    const Bad bad[] = {
        {"[1, 2, 3]", "expected [left, bottom, right, top]"},
        {"[1, 2, 3, 4, 5]", "expected [left, bottom, right, top]"},
        {"72", "expected [left, bottom, right, top]"},
        {"[1, \"2\", 3, 4]", "expected [left, bottom, right, top]"},
        {"[-1, 0, 0, 0]", "left is -1"},
        {"[0, 0, 0, -0.5]", "top is -0.5"},
        {"[0, 1e300, 0, 0]", "bottom is 1e+300"},
    };
    for (const Bad& c : bad) {
        const auto err = Tr::check(json::parse(c.text), none);
        // Stops here if nothing was refused, since the next line reads the message.
        ASSERT_TRUE(err) << c.text;
        EXPECT_NE(err->find(c.why), std::string::npos) << c.text << ": " << *err;
    }
}

}  // namespace
}  // namespace qw::test
