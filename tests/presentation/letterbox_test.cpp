/*
 * Poses as various screens and platforms, adds the aspect component to a world, and checks how the
 * camera's viewport is cut to the wanted width-to-height ratio and whether a background camera
 * stands behind the bars. The component keeps its cameras and ratio in statics, so the fixture
 * gives these known values before each test and restores the screen and platform afterwards.
 * Screen and platform must be set before the component is added, because adding it already adapts
 * the camera. A table covers the screen shapes; two further tests cover where the camera comes
 * from and how the bars are reused and removed.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/system/application.hpp"
#include "platform/system/log.hpp"
#include "platform/system/screen.hpp"
#include "presentation/AspectUtilityInGame.hpp"
#include "run/run_world.hpp"
#include "support/param_name.hpp"

namespace {

struct ScreenCase {
    const char* name;
    int width, height;
    qw::ScreenOrientation orientation;
    qw::PlatformKind platform;
    // The expected camera rectangle in fractions of the screen, so {0, 0, 1, 1} is the whole of
    // it.
    qw::Rect viewport;
    // Whether a background camera must exist afterwards.
    bool bars;
};

class LetterboxWorld : public run_test::RunWorld {
  protected:
    LetterboxWorld() {
        saved_ = qw::Screen::state();
        savedPlatform_ = qw::Application::state().platform;
        AspectUtilityInGame::cam = {};
        AspectUtilityInGame::backgroundCam = {};
        // The expected viewports in the table are worked out from this ratio; changing it means
        // changing them too.
        AspectUtilityInGame::wantedAspectRatio = 1.3f;
        AspectUtilityInGame::_landscapeModeOnly = true;
        qw::Debug::Clear();
    }
    // Screen and platform state are shared by the whole process, so they go back even when a test
    // fails. This body runs before the base fixture is torn down, and so drops the static camera
    // references first.
    ~LetterboxWorld() override {
        qw::Screen::state() = saved_;
        qw::Application::state().platform = savedPlatform_;
        AspectUtilityInGame::cam = {};
        AspectUtilityInGame::backgroundCam = {};
    }
    qw::ScreenState saved_;
    qw::PlatformKind savedPlatform_;
};

class Letterbox : public LetterboxWorld, public ::testing::WithParamInterface<ScreenCase> {};

// Each constant is the share of the screen given to both bars together; half of it is the offset.
// For 16:9 it is 1 - 1.3 / 1.778 = 0.269, which leaves a viewport 0.731 wide starting at 0.134.
constexpr float kWide = 1 - 1.3f / (16.0f / 9.0f);
constexpr float kFourThree = 1 - 1.3f / (4.0f / 3.0f);
// Here the screen is narrower than wanted, so the ratio is turned over and height is lost: 1 - 1 /
// 1.3 = 0.231.
constexpr float kTall = 1 - (1.0f / 1.0f) / 1.3f;

// The same 1000 x 1300 screen appears twice. With no orientation reported its sides are swapped,
// 1300 / 1000 = 1.3, and no bars are needed. With landscape reported it is measured as 1000 / 1300
// = 0.769, so the viewport is 0.769 / 1.3 = 0.592 high and starts at 0.204.
const ScreenCase kCases[] = {
    {"Wanted1300x1000",
     1300,
     1000,
     qw::ScreenOrientation::Unknown,
     qw::PlatformKind::Other,
     {0, 0, 1, 1},
     false},
    {"Wide16x9",
     1920,
     1080,
     qw::ScreenOrientation::Unknown,
     qw::PlatformKind::Other,
     {kWide * 0.5f, 0, 1 - kWide, 1},
     true},
    {"FourByThree",
     1600,
     1200,
     qw::ScreenOrientation::Unknown,
     qw::PlatformKind::Other,
     {kFourThree * 0.5f, 0, 1 - kFourThree, 1},
     true},
    {"PortraitMeasuredTurned",
     1000,
     1300,
     qw::ScreenOrientation::Unknown,
     qw::PlatformKind::Other,
     {0, 0, 1, 1},
     false},
    {"SquareGetsBarsAboveAndBelow",
     1000,
     1000,
     qw::ScreenOrientation::Unknown,
     qw::PlatformKind::Other,
     {0, kTall * 0.5f, 1, 1 - kTall},
     true},
    // Reported landscape is measured as reported: 1000 x 1300 is then tall.
    {"LandscapeReportedComesFirst",
     1000,
     1300,
     qw::ScreenOrientation::LandscapeLeft,
     qw::PlatformKind::Other,
     {0, (1 - (1000.0f / 1300.0f) / 1.3f) * 0.5f, 1, 1000.0f / 1300.0f / 1.3f},
     true},
    {"AndroidUntouched",
     1920,
     1080,
     qw::ScreenOrientation::Unknown,
     qw::PlatformKind::Android,
     {0, 0, 1, 1},
     false},
    {"IPhoneUntouched",
     1920,
     1080,
     qw::ScreenOrientation::LandscapeRight,
     qw::PlatformKind::IPhone,
     {0, 0, 1, 1},
     false},
};

TEST_P(Letterbox, ShrinksTheViewportToTheWantedShape) {
    const ScreenCase& c = GetParam();
    qw::Screen::state().width = c.width;
    qw::Screen::state().height = c.height;
    qw::Screen::state().orientation = c.orientation;
    qw::Application::state().platform = c.platform;
    qw::GameObject& o = world.CreateObject("Main Camera");
    auto* camera = o.AddComponent<qw::Camera>();
    // The component goes on the object that already has the camera; no frame is run, so the
    // viewport must be right as soon as this returns.
    o.AddComponent<AspectUtilityInGame>();

    EXPECT_NEAR(camera->rect.x, c.viewport.x, 1e-5f);
    EXPECT_NEAR(camera->rect.y, c.viewport.y, 1e-5f);
    EXPECT_NEAR(camera->rect.width, c.viewport.width, 1e-5f);
    EXPECT_NEAR(camera->rect.height, c.viewport.height, 1e-5f);
    const qw::Camera* bg = AspectUtilityInGame::backgroundCam.get();
    ASSERT_EQ(bg != nullptr, c.bars);
    if (bg) {
        EXPECT_EQ(bg->gameObject().name, "BackgroundCam");
        // With no layer selected the background camera shows no objects, only its black clear
        // colour, which makes the bars.
        EXPECT_EQ(bg->cullingMask, 0u);
        EXPECT_EQ(bg->backgroundColor, qw::Color::black());
    }
    const bool phone = c.platform != qw::PlatformKind::Other;
    if (phone) {
        EXPECT_EQ(qw::Debug::LineCount(), 0u);
        // On phones the component must stop before it even takes hold of a camera.
        EXPECT_FALSE(AspectUtilityInGame::cam.get());
    }
    // The count is tested first, since back() on an empty list is undefined.
    const bool landscapeLogged =
        qw::Debug::LineCount() > 0 && qw::Debug::Lines(1).back() == "[info] Landscape detected...";
    // The table uses only landscape orientations besides Unknown, so "not Unknown" is enough to
    // mean landscape here.
    EXPECT_EQ(landscapeLogged, !phone && c.orientation != qw::ScreenOrientation::Unknown);
}

INSTANTIATE_TEST_SUITE_P(Screens, Letterbox, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return qw::test::ParamName(info.param.name); });

TEST_F(LetterboxWorld, WithoutAnyCameraItSaysSoAndAdaptsNothing) {
    qw::Application::state().platform = qw::PlatformKind::Other;
    world.CreateObject("lonely").AddComponent<AspectUtilityInGame>()->_wantedAspectRatio = 2;
    EXPECT_EQ(qw::Debug::Lines(1).back(), "[error] No camera available");
    EXPECT_FLOAT_EQ(AspectUtilityInGame::wantedAspectRatio, 1.3f);
}

TEST_F(LetterboxWorld, TakesTheMainCameraAndReusesItsBars) {
    qw::Application::state().platform = qw::PlatformKind::Other;
    qw::Screen::state().width = 1920;
    qw::Screen::state().height = 1080;
    qw::GameObject& camObject = world.CreateObject("Main Camera");
    camObject.AddComponent<qw::Camera>();
    // This object has no camera of its own, unlike in the table test, so the component has to fall
    // back on the main one.
    world.CreateObject("first").AddComponent<AspectUtilityInGame>();
    EXPECT_EQ(qw::Debug::Lines(1).back(), "[info] Setting the main camera Main Camera");
    const qw::Camera* bars = AspectUtilityInGame::backgroundCam.get();
    world.CreateObject("second").AddComponent<AspectUtilityInGame>();
    // The same pointer as before means that the second component did not make another background
    // camera.
    EXPECT_EQ(AspectUtilityInGame::backgroundCam.get(), bars);
    // A later adaptation that finds the shape right takes the bars away.
    qw::Screen::state().width = 1300;
    qw::Screen::state().height = 1000;
    // 1300 x 1000 is exactly the wanted 1.3, so this call has no use for bars. The reference is
    // checked only after a further frame.
    AspectUtilityInGame::SetCamera();
    Frames(1);
    EXPECT_FALSE(AspectUtilityInGame::backgroundCam.get());
}

}  // namespace
