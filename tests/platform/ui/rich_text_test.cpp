/*
 * Checks how markup is split into plain text and styled spans. Parse runs ParseRichText with one
 * fixed base style and turns the resulting offsets into comparable Span values, so a test can
 * state its expectation as a list.
 */
#include "platform/ui/rich_text.hpp"

#include <gtest/gtest.h>

namespace qw::test {
namespace {

struct Span {
    std::string text;
    bool bold;
    int size;
    Color color;
    bool operator==(const Span&) const = default;
};

std::vector<Span> Parse(const std::string& source, std::string* plainOut = nullptr) {
    const TextStyle base{{1, 1, 1, 0.5f}, 40, false, false};
    std::string plain;
    std::vector<TextSpan> spans;
    ParseRichText(source, base, plain, spans);
    std::vector<Span> out;
    // The offsets index the plain text, not the source, and end is exclusive: in "a <b>bold</b> c"
    // the bold span is 2 to 6 of "a bold c".
    for (const TextSpan& s : spans)
        out.push_back({plain.substr(s.begin, s.end - s.begin), s.style.bold, s.style.size, s.style.color});
    if (plainOut) *plainOut = plain;
    return out;
}

// Must match the colour of the base style in Parse. Its alpha of 0.5 makes the multiplication of
// alphas visible.
constexpr Color kBase{1, 1, 1, 0.5f};

TEST(RichText, TagsStyleTheirPartsAndNest) {
    EXPECT_EQ(Parse("plain"), (std::vector<Span>{{"plain", false, 40, kBase}}));
    EXPECT_EQ(
        Parse("a <b>bold</b> c"),
        (std::vector<Span>{{"a ", false, 40, kBase}, {"bold", true, 40, kBase}, {" c", false, 40, kBase}}));
    EXPECT_EQ(Parse("<size=80>x</size>"), (std::vector<Span>{{"x", false, 80, kBase}}));
    // A tag colour takes the base alpha as a factor, so fading the label fades coloured words too.
    EXPECT_EQ(Parse("<color=#ff0000>red <b>bold</b></color>!"),
              (std::vector<Span>{{"red ", false, 40, {1, 0, 0, 0.5f}},
                                 {"bold", true, 40, {1, 0, 0, 0.5f}},
                                 {"!", false, 40, kBase}}));
    // The last two digits are alpha, 0x80 = 128, so the result is 0.5 * 128 / 255, about 0.25.
    EXPECT_EQ(Parse("<color=#00ff0080>g</color>"),
              (std::vector<Span>{{"g", false, 40, {0, 1, 0, 0.5f * 128 / 255.0f}}}));
}

TEST(RichText, AnythingThatIsNotAWellFormedTagIsShownAsWritten) {
    const char* literal[] = {"1 < 2 > 0", "<u>x</u>", "<color=red>x", "<size=big>x", "<b", "x</b>", "<b=1>x"};
    for (const char* s : literal) {
        std::string plain;
        Parse(s, &plain);
        EXPECT_EQ(plain, s) << s;
    }
    std::string plain;
    Parse("<b>open", &plain);  // left open: the rest is bold
    EXPECT_EQ(plain, "open");
    EXPECT_TRUE(Parse("").empty());
}

}  // namespace
}  // namespace qw::test
