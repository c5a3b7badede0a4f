#include "platform/ui/graphic.hpp"

#include "platform/core/time.hpp"
#include "platform/ui/image.hpp"
#include "ui_fixture.hpp"

namespace qw::test {
namespace {

class Fading : public UiFixture {
  protected:
    Image& image = *Widget("Flash", {540, 960}, {100, 100}).AddComponent<Image>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(Fading, CrossFadeOnRealTimeRunsWhileTheGameIsPaused) {
    Frame();  // the image starts
    Time::SetTimeScale(0);
    image.CrossFadeAlpha(0, 1, true);
    Frames(15);  // half a second of real time
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4);
    Frames(15);
    EXPECT_NEAR(image.color.a, 0.0f, 1e-6);
    EXPECT_FALSE(image.fading());
    Frames(3);
    EXPECT_EQ(image.color.a, 0.0f);
}

TEST_F(Fading, CrossFadeOnGameTimeWaitsWhileThePauseLasts) {
    Frame();
    Time::SetTimeScale(0);
    image.CrossFadeAlpha(0, 1, false);
    Frames(30);
    EXPECT_EQ(image.color.a, 1.0f);
    Time::SetTimeScale(2);
    Frames(15);  // one second of game time
    EXPECT_NEAR(image.color.a, 0.0f, 1e-6);
}

TEST_F(Fading, NewFadeStartsFromTheCurrentAlphaAndZeroDurationIsImmediate) {
    Frame();
    image.CrossFadeAlpha(0, 1, true);
    Frames(15);
    image.CrossFadeAlpha(1, 1, true);  // from 0.5 back up
    Frames(15);
    EXPECT_NEAR(image.color.a, 0.75f, 1e-4);
    image.CrossFadeAlpha(0.25f, 0, true);
    EXPECT_EQ(image.color.a, 0.25f);
    EXPECT_FALSE(image.fading());
    // The colour's red, green and blue are left alone.
    EXPECT_EQ(image.color.r, 1.0f);
}

}  // namespace
}  // namespace qw::test
