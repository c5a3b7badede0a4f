#include <gtest/gtest.h>

#include "platform/render/text_cache.hpp"
#include "platform/system/screen.hpp"
#include "render_fixture.hpp"

namespace qw::test {
namespace {

class TextDrawing : public RenderTest {
  protected:
    TextCache& cache() { return render_->context().text(); }

    TextMesh& MakeLabel(const std::string& text, Vector3 at = {}) {
        GameObject& o = world().CreateObject("label");
        o.transform().SetPosition(at);
        auto* t = o.AddComponent<TextMesh>();
        t->text = text;
        t->fontSize = 20;
        t->characterSize = 1;  // two units to the em: 32 pixels here
        return *t;
    }

    // How many pixels of the frame are not the black clear.
    int InkedPixels() {
        // Draws first, so a change made to a label just before the call is in the pixels that are
        // read.
        render_->DrawFrame();
        SurfacePtr s = render_->window().ReadPixels();
        int n = 0;
        for (int y = 0; y < s->h; ++y) {
            // Rows are pitch bytes apart, which SDL may make more than four bytes times the width.
            // Alpha is left out of the test below because the black clear is itself opaque.
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x)
                if (row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2]) ++n;
        }
        return n;
    }
};

TEST_F(TextDrawing, AnUnchangedLabelIsRasterisedOnce) {
    MakeCamera();
    TextMesh& label = MakeLabel("120m");
    render_->DrawFrame();
    const auto first = cache().rasterisations();
    EXPECT_EQ(first, 1u);
    for (int i = 0; i < 5; ++i) render_->DrawFrame();
    EXPECT_EQ(cache().rasterisations(), first);
    // Each of the five repeated frames has to find the picture in the cache, hence at least five
    // hits.
    EXPECT_GE(cache().hits(), 5u);

    // Fading only blends: no new picture.
    label.material.color.a = 0.3f;
    // Both alphas count as fading, the material's and the label's own, although the rest of the
    // label's colour is part of the picture.
    label.color.a = 0.5f;
    render_->DrawFrame();
    EXPECT_EQ(cache().rasterisations(), first);

    // New words, a new colour or a new size do need one each.
    label.text = "121m";
    render_->DrawFrame();
    EXPECT_EQ(cache().rasterisations(), first + 1);
    label.color = {1, 0, 0, 1};
    render_->DrawFrame();
    EXPECT_EQ(cache().rasterisations(), first + 2);
    label.fontSize = 30;
    render_->DrawFrame();
    EXPECT_EQ(cache().rasterisations(), first + 3);
    // Going back to an earlier look is a hit.
    label.fontSize = 20;
    render_->DrawFrame();
    // The red "121m" at size 20 was made two draws ago and is still held.
    EXPECT_EQ(cache().rasterisations(), first + 3);
}

TEST_F(TextDrawing, ASmoothZoomRasterisesOnlyAtStepsOfSize) {
    Camera& cam = MakeCamera();
    MakeLabel("zoom");
    for (int i = 0; i <= 100; ++i) {
        // The em shrinks from 32 pixels to about 31.6 over 101 frames. Were the exact size part of
        // the key, nearly every frame would need its own picture; with sizes in steps, one
        // boundary at most is crossed.
        cam.orthographicSize = 7.5f + 0.001f * static_cast<float>(i);  // about 1 % in all
        render_->DrawFrame();
    }
    EXPECT_LE(cache().rasterisations(), 2u);
}

TEST_F(TextDrawing, CacheKeysAndEviction) {
    TextStyle s;
    s.fontSize = 16;
    const auto a = cache().Get(s, "alpha");
    ASSERT_NE(a.texture, nullptr);
    EXPECT_GT(a.width, 0);
    EXPECT_EQ(cache().Get(s, "alpha").texture, a.texture);
    EXPECT_EQ(cache().rasterisations(), 1u);
    // The style belongs to the key as much as the words do, so the same text in bold is a second
    // picture.
    s.bold = true;
    const auto bold = cache().Get(s, "alpha");
    EXPECT_NE(bold.texture, a.texture);
    EXPECT_EQ(cache().rasterisations(), 2u);
    // Empty text is a valid request that yields no texture, so a caller has to expect null here.
    EXPECT_EQ(cache().Get(s, "").texture, nullptr);
    // Past its capacity the cache drops what was used least recently, not the newest.
    s.bold = false;
    for (std::size_t i = 0; i < TextCache::kCapacity + 10; ++i) {
        // A new frame for each label gives every entry a different age, which makes it clear which
        // one was used least recently.
        cache().NextFrame();
        cache().Get(s, "label " + std::to_string(i));
    }
    EXPECT_LE(cache().size(), TextCache::kCapacity);
    const auto before = cache().rasterisations();
    cache().Get(s, "label " + std::to_string(TextCache::kCapacity + 9));
    // The last label added is still held, so asking for it again makes no picture.
    EXPECT_EQ(cache().rasterisations(), before);
}

TEST_F(TextDrawing, ALabelThatCountsUpKeepsOnlyItsRecentPictures) {
    TextStyle s;
    s.fontSize = 16;
    cache().Get(s, "best 9000");  // drawn once, long ago
    for (int i = 0; i < 300; ++i) {
        cache().NextFrame();
        const auto got = cache().Get(s, std::to_string(i) + "m");
        ASSERT_NE(got.texture, nullptr);
    }
    // One new text arrives per frame, so what may remain is the current one plus one for each of
    // the last kIdleFrames frames. This bound comes from age, not from capacity.
    EXPECT_LE(cache().size(), TextCache::kIdleFrames + 1);
    // Gone for good: asked again, it is drawn afresh rather than served from a freed texture.
    const auto before = cache().rasterisations();
    EXPECT_NE(cache().Get(s, "best 9000").texture, nullptr);
    EXPECT_EQ(cache().rasterisations(), before + 1);
    // A label still in use stays.
    EXPECT_EQ(cache().Get(s, "299m").width, cache().Measure(s, "299m").width);
    // The count has not moved since "best 9000" was redrawn, so neither the request for "299m" nor
    // measuring it made a picture.
    EXPECT_EQ(cache().rasterisations(), before + 1);
}

TEST_F(TextDrawing, AnUnknownFontFallsBackToTheDefaultFaceOnce) {
    TextStyle s;
    s.fontSize = 16;
    s.font = "no_such_face";
    const auto errors = Debug::ErrorCount();
    EXPECT_NE(cache().Get(s, "still shown").texture, nullptr);
    EXPECT_NE(cache().Get(s, "<b>bold too</b>").texture, nullptr);
    // Two texts, one of them bold, ask for the same unknown face, and together they may log a
    // single error.
    EXPECT_EQ(Debug::ErrorCount(), errors + 1);
    EXPECT_NE(Debug::Lines(1).at(0).find("no_such_face"), std::string::npos);
    EXPECT_FALSE(FontLibrary::FindFile("comfortaa", false, {}).empty());
    // The bold flag has to lead to another file than the regular face.
    EXPECT_NE(FontLibrary::FindFile("Comfortaa", true, {}), FontLibrary::FindFile("comfortaa", false, {}));
    EXPECT_TRUE(FontLibrary::FindFile("../etc/passwd", false, {}).empty());
}

TEST_F(TextDrawing, LayoutOfLinesTagsAndWrapping) {
    TextStyle s;
    s.fontSize = 16;
    const auto one = cache().Measure(s, "two words");
    const auto two = cache().Measure(s, "two\nwords");
    // Two lines must be more than one and a half times as high as one, which leaves room for line
    // spacing that is not exactly double.
    EXPECT_GT(two.height, one.height * 3 / 2);
    EXPECT_LT(two.width, one.width);
    // Tags take no room; a bigger size takes more.
    EXPECT_EQ(cache().Measure(s, "<b></b>two words").width, one.width);
    EXPECT_GT(cache().Measure(s, "two <size=32>words</size>").height, one.height);
    // At 0.7 of its width the line no longer fits, so it breaks at the space and comes out as high
    // as the text with an explicit newline.
    s.wrapWidth = static_cast<float>(one.width) * 0.7f;
    const auto wrapped = cache().Measure(s, "two words");
    EXPECT_EQ(wrapped.height, two.height);
    EXPECT_LE(wrapped.width, one.width);
}

TEST_F(TextDrawing, LabelsDrawAroundTheirAnchorInTheirColour) {
    MakeCamera();
    TextMesh& label = MakeLabel("HH");
    label.color = {1, 1, 0, 1};
    const int inked = InkedPixels();
    EXPECT_GT(inked, 100);
    Rect box;
    // Bounds are asked for after a draw, which InkedPixels has done above.
    ASSERT_TRUE(label.GetBounds(box));
    EXPECT_NEAR(box.center().x, 0, 0.2f);  // MiddleCenter
    EXPECT_NEAR(box.center().y, 0, 0.3f);
    // Only yellow ink: red and green, never blue.
    SurfacePtr px = render_->window().ReadPixels();
    bool onlyYellow = true;
    for (int i = 0; i < px->w * px->h; ++i) {
        const auto* p = static_cast<const Uint8*>(px->pixels) + i * 4;
        // Smoothed edges are darker yellow, so red and green are compared with each other rather
        // than with 255.
        if (p[2] != 0 || p[0] != p[1]) onlyYellow = false;
    }
    EXPECT_TRUE(onlyYellow);

    label.anchor = TextAnchor::LowerLeft;
    render_->DrawFrame();
    ASSERT_TRUE(label.GetBounds(box));
    // With this anchor the label's position is the lower left corner of its box, so the box starts
    // at the origin.
    EXPECT_NEAR(box.x, 0, 1e-3f);
    EXPECT_NEAR(box.y, 0, 1e-3f);

    label.material.color.a = 0;  // faded out
    EXPECT_EQ(InkedPixels(), 0);
}

// A hint label that fits itself to the view: whole when it would run off a side, gone under the
// interface's top band (60 px deep here: 480 units of the 1920-high frame at 1/8 scale), fading
// just below it, and untouched elsewhere.
TEST_F(TextDrawing, AFittedLabelStaysWholeInTheViewAndClearOfTheTopBand) {
    MakeCamera();
    TextMesh& label = MakeLabel("GRAB");
    // How much light the frame holds: fewer pixels or fainter ones both give less.
    auto light = [&] {
        render_->DrawFrame();
        SurfacePtr f = render_->window().ReadPixels();
        long sum = 0;
        for (int y = 0; y < f->h; ++y) {
            const auto* row = static_cast<const Uint8*>(f->pixels) + y * f->pitch;
            for (int x = 0; x < f->w * 4; ++x)
                if (x % 4 != 3) sum += row[x];
        }
        return sum;
    };
    const long whole = light();
    ASSERT_GT(whole, 100 * 255);

    enum class Shows { Whole, Less, Nothing };
    struct Case {
        const char* name;
        Vector3 at;  // units from the view's centre; 16 px each, the view 10 x 15 units
        bool fitted;
        Shows shows;
    };
    const Case cases[] = {
        {"in the middle, fitted", {0, 0, 0}, true, Shows::Whole},
        {"over the left edge, unfitted", {-4.5f, 0, 0}, false, Shows::Less},
        {"over the left edge, fitted", {-4.5f, 0, 0}, true, Shows::Whole},
        {"over the right edge, fitted", {4.5f, 0, 0}, true, Shows::Whole},
        {"under the top band, unfitted", {0, 6.5f, 0}, false, Shows::Whole},
        {"under the top band, fitted", {0, 6.5f, 0}, true, Shows::Nothing},
        {"fading at the band's edge, fitted", {0, 2.3f, 0}, true, Shows::Less},
        {"well below the band, fitted", {0, -4, 0}, true, Shows::Whole},
    };
    for (const Case& c : cases) {
        label.transform().SetPosition(c.at);
        label.viewFit = {c.fitted, 480};
        const long inked = light();
        switch (c.shows) {
            case Shows::Whole:
                EXPECT_NEAR(inked, whole, whole / 20) << c.name;
                break;
            case Shows::Less:
                EXPECT_LT(inked, whole * 19 / 20) << c.name;
                EXPECT_GT(inked, 0) << c.name;
                break;
            case Shows::Nothing:
                EXPECT_EQ(inked, 0) << c.name;
                break;
        }
    }

    // The interface keeps clear of a notch, and the band goes down with it: a label that was just
    // fading under the band is under it now.
    Screen::state().safeInsets.top = 40;
    label.transform().SetPosition({0, 2.3f, 0});
    label.viewFit = {true, 480};
    const long underNotch = light();
    Screen::state().safeInsets = {};
    EXPECT_EQ(underNotch, 0);
}

}  // namespace
}  // namespace qw::test
