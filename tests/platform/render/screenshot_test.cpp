/*
 * Saves frames as image files and compares them byte for byte, within one engine and across two.
 * BuildScene gives the comparing tests the same picture to start from, so differing bytes mean
 * that drawing or encoding changed. The other checks cover a save that cannot succeed and when a
 * headless engine draws at all.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "render_fixture.hpp"

namespace qw::test {
namespace {

// A file that cannot be opened gives an empty string, so callers must rule out empty results
// before comparing, or two failed reads would count as equal.
std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Screenshots : public RenderTest {
  protected:
    // A few overlapping, turned, tinted sprites and a label.
    void BuildScene() {
        MakeCamera().backgroundColor = {0.2f, 0.4f, 0.6f, 1};
        MakeSprite("halves", {-2, 1, 0}).transform().SetRotation(Quaternion::AngleZ(30));
        SpriteRenderer& w = MakeSprite("white", {1, -1, 0}, 2);
        // With alpha below 1, the pixels depend on what was drawn beneath, so blending and draw
        // order must repeat exactly too.
        w.color = {1, 0.8f, 0.2f, 0.7f};
        w.transform().SetLocalScale({3, 1.5f, 1});
        MakeSprite("feet", {0, -4, 0}, 1).material.mainTextureOffset = {0.3f, 0};
        GameObject& o = world().CreateObject("label");
        o.transform().SetPosition({0, 5, 0});
        auto* t = o.AddComponent<TextMesh>();
        t->text = "<b>hop</b> <color=#ffcc00>42</color>";
        t->fontSize = 10;
    }
};

TEST_F(Screenshots, SameSceneSameFrameSameBytes) {
    BuildScene();
    const auto a = root_ / "a.png", b = root_ / "shots" / "b.png";
    ASSERT_TRUE(render_->SaveScreenshot(a));
    engine_->Frame(1.0 / 30);                 // nothing moves: the next frame looks the same
    ASSERT_TRUE(render_->SaveScreenshot(b));  // the folder is made on the way
    const std::string bytesA = ReadBytes(a), bytesB = ReadBytes(b);
    ASSERT_FALSE(bytesA.empty());
    EXPECT_EQ(bytesA, bytesB);

    // A fresh engine with the same scene draws the same picture.
    engine_.reset();
    // The sprite library is shared beyond any one engine; resetting it makes the second engine
    // load its sprites anew.
    SpriteLibrary::Reset();
    EngineOptions o;
    o.assets = root_;
    engine_ = std::make_unique<Engine>(o);
    WindowOptions w;
    w.width = kWidth;
    w.height = kHeight;
    render_ = &engine_->AddSystem(std::make_unique<RenderSystem>(std::make_unique<Window>(w)));
    BuildScene();
    const auto c = root_ / "c.png";
    ASSERT_TRUE(render_->SaveScreenshot(c));
    EXPECT_EQ(ReadBytes(c), bytesA);

    // Equal bytes alone would also pass for two equally broken files, so one is decoded and its
    // size checked.
    SurfacePtr loaded(IMG_Load(a.c_str()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, kWidth);
    EXPECT_EQ(loaded->h, kHeight);
}

TEST_F(Screenshots, ChangesShowAndFailuresAreReported) {
    BuildScene();
    const auto a = root_ / "a.png", b = root_ / "b.png";
    ASSERT_TRUE(render_->SaveScreenshot(a));
    Camera::main()->transform().SetPosition({0.5f, 0, -10});
    ASSERT_TRUE(render_->SaveScreenshot(b));
    // The counterpart of the equality test: a screenshot that ignored the scene would pass there
    // but fail here.
    EXPECT_NE(ReadBytes(a), ReadBytes(b));

    // A regular file takes the folder's name, so the folder cannot be created and the save has to
    // fail.
    std::ofstream(root_ / "blocker") << "a file where a folder should be";
    const auto errors = Debug::ErrorCount();
    EXPECT_FALSE(render_->SaveScreenshot(root_ / "blocker" / "c.png"));
    // Counted from the value taken just before, because earlier errors may already be in the
    // total.
    EXPECT_EQ(Debug::ErrorCount(), errors + 1);
    const auto lines = Debug::Lines(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("blocker/c.png"), std::string::npos) << lines[0];
}

TEST_F(Screenshots, HeadlessFramesAreDrawnOnlyWhenAskedFor) {
    EXPECT_EQ(render_->window().width(), kWidth);
    EXPECT_EQ(render_->window().height(), kHeight);
    EXPECT_TRUE(render_->window().headless());
    EXPECT_FALSE(render_->drawEveryFrame());
    engine_->Frame(1.0 / 30);
    EXPECT_EQ(render_->framesDrawn(), 0u);
    render_->SetDrawEveryFrame(true);
    engine_->Frame(1.0 / 30);
    // A count of 1 after two engine frames shows that the first was skipped, not drawn late.
    EXPECT_EQ(render_->framesDrawn(), 1u);
    Window defaults{WindowOptions{}};
    EXPECT_EQ(defaults.width(), 540);
    EXPECT_EQ(defaults.height(), 960);
}

}  // namespace
}  // namespace qw::test
