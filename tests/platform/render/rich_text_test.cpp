/*
 * Checks how marked-up text is split into styled runs and how hex colours are read. Describe
 * passes text through ParseRichText and flattens the runs into short strings, so the tables can
 * compare plain lists. Recognised tags disappear into the style of the runs they enclose, while
 * the rest must come back as literal text.
 */
#include "platform/render/rich_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qw::test {
namespace {

// Runs written as "text|b|#rrggbb|size" with "\n" for a break, for compact tables.
std::vector<std::string> Describe(std::string_view text, bool rich = true) {
    std::vector<TextRun> runs;
    ParseRichText(text, rich, runs);
    std::vector<std::string> out;
    for (const TextRun& r : runs) {
        // A break becomes an entry of its own and its style is left out, so a bold "x\ny" gives
        // "x|b", "\n", "y|b".
        if (r.lineBreak) {
            out.push_back("\\n");
            continue;
        }
        std::string d(r.text);
        if (r.bold) d += "|b";
        if (r.hasColor) {
            // Exactly enough for '#', six hex digits and the closing zero, given channels from 0
            // to 1.
            char hex[8];
            // Adding a half rounds to the nearest byte; plain truncation could turn 127.99 into 7f
            // instead of 80. Alpha is not written.
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<int>(r.color.r * 255 + 0.5f),
                          static_cast<int>(r.color.g * 255 + 0.5f), static_cast<int>(r.color.b * 255 + 0.5f));
            d += '|';
            d += hex;
        }
        // A size of 0 means no size tag applies, so no suffix is added.
        if (r.size) {
            d += '|';
            d += std::to_string(r.size);
        }
        out.push_back(d);
    }
    return out;
}

TEST(RichText, TagsAndText) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
    };
    // Suffixes follow the order in Describe, not the nesting of the tags. Closing an inner colour
    // brings back the outer one, as the red, blue, red case shows.
    const Case cases[] = {
        {"plain", {"plain"}},
        {"", {}},
        {"a <b>bold</b> word", {"a ", "bold|b", " word"}},
        {"<color=#ff8000>hot</color>", {"hot|#ff8000"}},
        {"<size=40>big</size> small", {"big|40", " small"}},
        {"<b><color=#00ff00>both</color> b</b>", {"both|b|#00ff00", " b|b"}},
        {"<color=#ff0000>r<color=#0000ff>b</color>r</color>", {"r|#ff0000", "b|#0000ff", "r|#ff0000"}},
        {"one\ntwo", {"one", "\\n", "two"}},
        {"<b>x\ny</b>", {"x|b", "\\n", "y|b"}},
        // Anything we do not know is shown as written.
        {"a < b", {"a < b"}},
        {"<i>it</i>", {"<i>it</i>"}},
        {"<color=red>x</color>", {"<color=red>x</color>"}},
        {"<size=big>x", {"<size=big>x"}},
        {"</b>stray", {"</b>stray"}},
        {"unclosed <b", {"unclosed <b"}},
        {"<b>never closed", {"never closed|b"}},
        {"<<b>x</b>", {"<", "x|b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Describe(c.text), c.runs);
    }
}

TEST(RichText, OffShowsTagsAsText) {
    EXPECT_EQ(Describe("<b>x</b>\ny", false), (std::vector<std::string>{"<b>x</b>", "\\n", "y"}));
}

TEST(RichText, HexColours) {
    Color c;
    ASSERT_TRUE(ParseHexColor("#ff000080", c));
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    ASSERT_TRUE(ParseHexColor("#0A0b0C", c));
    EXPECT_NEAR(c.g, 11 / 255.0f, 1e-6f);
    // The same variable still holds alpha 128/255 from the parse above, so six digits must set
    // alpha to 1 rather than leave it alone.
    EXPECT_FLOAT_EQ(c.a, 1);
    // In turn: no '#', four digits, a letter outside hex, seven digits, and nothing at all.
    for (const char* bad : {"ff0000", "#ff00", "#gg0000", "#ff0000f", ""})
        EXPECT_FALSE(ParseHexColor(bad, c)) << bad;
}

}  // namespace
}  // namespace qw::test
