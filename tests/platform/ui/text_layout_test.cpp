#include "platform/ui/text_layout.hpp"

#include <gtest/gtest.h>

#include "platform/ui/text.hpp"
#include "recording_painter.hpp"
#include "ui_fixture.hpp"

namespace qw::test {
namespace {

struct Placed {
    std::string text;
    Vector2 topLeft;
};

std::vector<Placed> Lay(const std::string& source, UiRect rect, TextAnchor a, float scale = 1) {
    std::string plain;
    std::vector<TextSpan> spans;
    ParseRichText(source, {Color::white(), 20, false, false}, plain, spans);
    RecordingPainter painter;
    TextLayout layout;
    const FontRef font;
    layout.Run({plain, spans, font, a, 1}, rect, scale, painter);
    std::vector<Placed> out;
    for (const TextPiece& p : layout.pieces())
        out.push_back({plain.substr(p.begin, p.end - p.begin), p.topLeft});
    return out;
}

void Expect(const std::vector<Placed>& got, const std::vector<Placed>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text) << what;
        EXPECT_FLOAT_EQ(got[i].topLeft.x, want[i].topLeft.x) << what << " " << got[i].text;
        EXPECT_FLOAT_EQ(got[i].topLeft.y, want[i].topLeft.y) << what << " " << got[i].text;
    }
}

// Glyphs are 10 pixels wide and lines 20 tall at size 20.
TEST(TextLayoutTable, WrapsAtSpacesAndAligns) {
    const UiRect box{{0, 0}, {100, 100}};
    Expect(Lay("hello", box, TextAnchor::UpperLeft), {{"hello", {0, 100}}}, "upper left");
    Expect(Lay("hello", box, TextAnchor::MiddleCenter), {{"hello", {25, 60}}}, "middle centre");
    Expect(Lay("hello", box, TextAnchor::LowerRight), {{"hello", {50, 20}}}, "lower right");
    // "aaaa bbbb" is 90 wide; a third word does not fit and moves down; trailing spaces do not
    // count for alignment.
    Expect(Lay("aaaa bbbb cc", box, TextAnchor::UpperRight), {{"aaaa bbbb ", {10, 100}}, {"cc", {80, 80}}},
           "wrapped, right");
    Expect(Lay("one\ntwo", box, TextAnchor::UpperCenter), {{"one", {35, 100}}, {"two", {35, 80}}},
           "line break");
    // A word wider than the box stands alone on its line.
    Expect(Lay("x abcdefghijkl y", box, TextAnchor::UpperLeft),
           {{"x ", {0, 100}}, {"abcdefghijkl ", {0, 80}}, {"y", {0, 60}}}, "long word");
    // Styled runs follow each other on a line, sharing its bottom.
    Expect(Lay("a<size=40>B</size>c", box, TextAnchor::LowerLeft),
           {{"a", {0, 20}}, {"B", {10, 40}}, {"c", {30, 20}}}, "mixed sizes");
    // The canvas scale turns canvas sizes into pixels.
    Expect(Lay("ab", {{0, 0}, {100, 100}}, TextAnchor::UpperLeft, 0.5f), {{"ab", {0, 100}}}, "scaled");
}

class Labels : public UiFixture {};

TEST_F(Labels, SteadyLabelIsLaidOutOnceAndFollowsItsColour) {
    GameObject& o = Widget("Score", {540, 960}, {400, 100});
    auto* t = o.AddComponent<Text>();
    t->text = "12m";
    t->fontSize = 40;
    RecordingPainter painter;
    ui->Draw(world, painter);
    const int measured = painter.measures;
    ASSERT_GT(measured, 0);
    o.transform().SetLocalPosition({30, 0, 0});  // moving keeps the lines
    t->color = {1, 0, 0, 0.5f};
    ui->Draw(world, painter);
    EXPECT_EQ(painter.measures, measured);
    ASSERT_EQ(painter.labels.size(), 2u);
    EXPECT_EQ(painter.labels[1].style.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(painter.labels[1].topLeft.x - painter.labels[0].topLeft.x, 30);
    t->text = "13m";
    ui->Draw(world, painter);
    EXPECT_GT(painter.measures, measured);
    EXPECT_EQ(painter.labels.back().text, "13m");
}

}  // namespace
}  // namespace qw::test
