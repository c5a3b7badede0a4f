#include <gtest/gtest.h>

#include "render_fixture.hpp"
#include "support/allocation_counter.hpp"

namespace qw::test {
namespace {

using SteadyFrames = RenderTest;

TEST_F(SteadyFrames, DrawingAnUnchangedSceneAllocatesNothing) {
    MakeCamera();
    for (int i = 0; i < 40; ++i) {
        SpriteRenderer& s =
            MakeSprite(i % 2 ? "red" : "halves", {static_cast<float>(i % 8) - 4, 0.3f * i, 0}, i);
        s.transform().SetRotation(Quaternion::AngleZ(static_cast<float>(i * 7)));
        if (i % 5 == 0) s.material.mainTextureOffset = {0.25f, 0.5f};
    }
    GameObject& o = world().CreateObject("label");
    auto* t = o.AddComponent<TextMesh>();
    t->text = "<b>12</b>m";
    render_->DrawFrame();  // first frame: rasterise and grow the lists
    render_->DrawFrame();
    AllocationCounter count;
    for (int i = 0; i < 10; ++i) {
        t->material.color.a = 0.1f * static_cast<float>(i);  // a fading label costs nothing either
        render_->DrawFrame();
    }
    EXPECT_EQ(count.Count(), 0u);
}

}  // namespace
}  // namespace qw::test
