/*
 * Builds a small canvas of widgets, runs the UI system's draw pass against a painter that records
 * instead of rendering, and checks the record: what was drawn, in what order, where and in which
 * colour. Touches, key holds and property changes are applied between draws of the same world, so
 * each draw shows the state of that moment. The painter adds to its record, so a test clears it
 * before the next draw whenever the earlier one left something that would disturb counts or
 * indexes.
 */
#include "platform/ui/ui_system.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "recording_painter.hpp"
#include "support/allocation_counter.hpp"
#include "ui_fixture.hpp"

namespace qw::test {
namespace {

class Drawing : public UiFixture {
  protected:
    // The sprite takes the widget's own name, which is how the painter's order can be read as
    // "sprite:" plus that name. With a parent, the centre is relative to it: {0, 0} puts the child
    // in the middle of its parent.
    Image& Picture(const std::string& name, Vector2 centre, GameObject* parent = nullptr) {
        auto* i = Widget(name, centre, {200, 100}, parent).AddComponent<Image>();
        i->sprite.name = name;
        return *i;
    }
    RecordingPainter painter;
};

TEST_F(Drawing, WidgetsDrawInHierarchyOrderWithTheirStateTints) {
    Image& back = Picture("back", {540, 960});
    // As a child of "back", the face is drawn after its parent but before the later sibling
    // "front", which makes it sprites[1] in the checks below.
    Image& face = Picture("face", {0, 0}, &back.gameObject());
    auto* b = back.gameObject().AddComponent<Button>();
    b->targetGraphic = &face;
    Picture("front", {540, 960});
    GameObject& label = Widget("Label", {540, 300}, {400, 100});
    label.AddComponent<Text>()->text = "hi";
    Picture("off", {100, 100}).enabled();
    // Only the Image component is switched off, not its object; "sprite:off" must then be missing
    // from the recorded order.
    world.FindByPath("Canvas/off")->GetComponent<Image>()->SetEnabled(false);

    ui->Draw(world, painter);
    EXPECT_EQ(painter.order,
              (std::vector<std::string>{"sprite:back", "sprite:face", "sprite:front", "text:hi"}));
    EXPECT_EQ(painter.sprites[1].color, b->normalColor);

    Touch(0, {540, 960}, TouchPhase::Began);  // "front" is no pointer target: the button takes it
    painter.Clear();
    ui->Draw(world, painter);
    EXPECT_EQ(painter.sprites[1].color, b->pressedColor);
    EXPECT_EQ(painter.sprites[0].color, Color::white()) << "only the target graphic is tinted";

    // The finger from the touch above is still down, so this also shows that the disabled tint
    // wins over the pressed one.
    b->interactable = false;
    painter.Clear();
    ui->Draw(world, painter);
    EXPECT_EQ(painter.sprites[1].color, b->disabledColor);
}

// A held button looks pressed with everything on it, whether a finger or a key holds it; a steering
// area whose own tint does not change still shows its arrow pressed.
TEST_F(Drawing, AHeldButtonDrawsItsPicturesPressedInAndDarker) {
    Image& area = Picture("area", {540, 960});
    auto* b = area.gameObject().AddComponent<Button>();
    // With both tints equal, the darkening measured below cannot come from the button's tint; it
    // has to come from the hold itself.
    b->pressedColor = b->normalColor;
    Picture("arrow", {0, 0}, &area.gameObject());
    // The arrow's unpressed box: 200 x 100 around (540, 960), so its corner is at 540 - 100 = 440
    // and 960 - 50 = 910.
    const Rect full{440, 910, 200, 100};
    struct Case {
        const char* what;
        bool finger, key;
    };
    for (const Case& c :
         {Case{"untouched", false, false}, Case{"a finger", true, false}, Case{"its key", false, true}}) {
        SCOPED_TRACE(c.what);
        if (c.finger) Touch(0, {540, 960}, TouchPhase::Began);
        b->SetHeldByKey(c.key);
        painter.Clear();
        ui->Draw(world, painter);
        // The area is drawn first and the arrow on it second; the count is asserted because the
        // next line indexes the list.
        ASSERT_EQ(painter.sprites.size(), 2u);
        const auto& arrow = painter.sprites[1];
        const bool held = c.finger || c.key;
        EXPECT_EQ(arrow.color, held ? (Color{0.8f, 0.8f, 0.8f, 1}) : Color::white());
        EXPECT_EQ(arrow.rect.center(), full.center());
        // The picture shrinks about its own centre: held, the width is 200 * 0.94 = 188 while the
        // centre stays where it was.
        EXPECT_FLOAT_EQ(arrow.rect.width, held ? full.width * 0.94f : full.width);
        // Both kinds of hold are released at the end of each round, so that the next case starts
        // from an untouched button.
        if (c.finger) Touch(0, {540, 960}, TouchPhase::Ended);
        b->SetHeldByKey(false);
    }
    painter.Clear();
    ui->Draw(world, painter);
    EXPECT_EQ(painter.sprites[1].color, Color::white()) << "let go: as before";
}

TEST_F(Drawing, ToggleGraphicShowsOnlyWhileOnAndImagesCanKeepTheirShape) {
    GameObject& o = Widget("Mute", {540, 960}, {300, 300});
    auto* t = o.AddComponent<Toggle>();
    Image& check = Picture("check", {0, 0}, &o);
    check.preserveAspect = true;
    t->graphic = &check;
    t->SetIsOn(false);
    ui->Draw(world, painter);
    // The toggle's object has no Image of its own, so with the check hidden nothing at all is
    // recorded, and the next draw needs no Clear before it.
    EXPECT_TRUE(painter.sprites.empty());
    t->SetIsOn(true);
    ui->Draw(world, painter);
    ASSERT_EQ(painter.sprites.size(), 1u);
    // A 200 x 100 sprite in a 200 x 100 box keeps its box; in a 300 x 300 one it is fitted.
    EXPECT_EQ(painter.sprites[0].rect, (Rect{440, 910, 200, 100}));
    check.GetComponent<RectTransform>()->sizeDelta = {300, 300};
    painter.Clear();
    ui->Draw(world, painter);
    // The sprite is twice as wide as high, so a 300 x 300 box gives 300 x 150, centred: 540 - 150
    // = 390 and 960 - 75 = 885.
    EXPECT_EQ(painter.sprites[0].rect, (Rect{390, 885, 300, 150}));
}

TEST_F(Drawing, SlicedImagesPassTheirInsetsAndThePixelsEachSpritePixelTakes) {
    Image& panel = Picture("panel", {540, 960});
    panel.GetComponent<RectTransform>()->sizeDelta = {700, 500};
    panel.imageType = ImageType::Sliced;
    panel.border = {72, 76, 72, 72};
    panel.preserveAspect = true;  // only simple pictures keep their shape
    panel.color = {1, 1, 1, 0.5f};
    struct Case {
        float multiplier;
        float pixelScale;  // the canvas is one screen pixel per unit
    };
    for (const Case& c : {Case{1, 1}, Case{2, 0.5f}, Case{0.5f, 2}}) {
        // The scale is the inverse of the multiplier: at 2 each sprite pixel covers half a screen
        // pixel. The border is expected unchanged in every case, in sprite pixels; only pixelScale
        // carries the difference.
        panel.pixelsPerUnitMultiplier.value = c.multiplier;
        painter.Clear();
        ui->Draw(world, painter);
        ASSERT_EQ(painter.sliced.size(), 1u);
        EXPECT_TRUE(painter.sprites.empty());
        const auto& d = painter.sliced[0];
        EXPECT_EQ(d.sprite, "panel");
        // 540 - 350 = 190 and 960 - 250 = 710. Fitting the shape as for a simple picture would
        // have cut the height to 350.
        EXPECT_EQ(d.rect, (Rect{190, 710, 700, 500})) << "the whole rectangle, not a fitted one";
        EXPECT_EQ(d.border, (SliceBorder{72, 76, 72, 72}));
        EXPECT_FLOAT_EQ(d.pixelScale, c.pixelScale) << "multiplier " << c.multiplier;
        EXPECT_EQ(d.color, (Color{1, 1, 1, 0.5f}));
    }
}

TEST_F(Drawing, LabelsWrapToTheirRectangleAndSitByTheirAlignment) {
    GameObject& o = Widget("Price", {540, 960}, {600, 200});
    auto* t = o.AddComponent<Text>();
    t->text = "-25 carrots";
    t->fontSize = 60;
    t->alignment = TextAnchor::LowerRight;
    t->color = {1, 0, 0, 1};
    ui->Draw(world, painter);
    ASSERT_EQ(painter.labels.size(), 1u);
    // This refers into the painter's own list, so it must not be read after the Clear further
    // down.
    const auto& l = painter.labels[0];
    EXPECT_EQ(l.text, "-25 carrots");
    // y grows upwards, so the lower right corner is at 540 + 300 = 840 and 960 - 100 = 860; the
    // anchor {1, 0} names the same corner of the text.
    EXPECT_EQ(l.at, (Vector2{840, 860}));  // the rectangle's lower right corner
    EXPECT_EQ(l.anchor, (Vector2{1, 0}));
    EXPECT_EQ(l.style.alignment, TextAlignment::Right);
    EXPECT_EQ(l.style.color, (Color{1, 0, 0, 1}));
    // Drawn at exactly 60 pixels: a standard raster size times the scale; the wrap width is the
    // rectangle's width at the raster size.
    EXPECT_NEAR(l.style.pixelSize * l.scale, 60, 1e-3);
    EXPECT_NEAR(l.style.wrapWidth * l.scale, 600, 1e-3);

    t->color.a = 0;  // a fully faded label is not drawn
    t->alignment = TextAnchor::UpperLeft;
    painter.Clear();
    ui->Draw(world, painter);
    EXPECT_TRUE(painter.labels.empty());
}

TEST_F(Drawing, SteadyFramesAllocateNothing) {
    // Names are kept short on purpose of the count below: "sprite:p19" is ten characters. Longer
    // names or label text could make the recorder itself allocate.
    for (int i = 0; i < 20; ++i) Picture(std::to_string(i).insert(0, 1, 'p'), {50.0f * i, 900});
    Widget("Label", {540, 300}, {400, 100}).AddComponent<Text>()->text = "<b>12</b>m";
    Widget("Toggle", {540, 1500}, {100, 100}).AddComponent<Toggle>();
    // One draw and one frame run before counting, so that whatever is set up on first use is not
    // charged to the steady frames.
    ui->Draw(world, painter);
    Frame();
    painter.Clear();
    // Room for 64 entries is more than the 20 pictures and one label need, so the recorder's lists
    // do not grow while allocations are counted.
    painter.order.reserve(64);
    painter.sprites.reserve(64);
    painter.labels.reserve(64);
    // Has to come after the warm-up and the reserves, which allocate themselves.
    AllocationCounter count;
    for (int i = 0; i < 10; ++i) {
        // Clearing a vector keeps its capacity, so the reserved room serves all ten rounds.
        painter.labels.clear();
        painter.sprites.clear();
        painter.order.clear();
        Frame();
        ui->Draw(world, painter);
    }
    // The recording painter copies label texts; short ones fit in the string itself.
    EXPECT_EQ(count.Count(), 0u);
}

}  // namespace
}  // namespace qw::test
