/*
 * Checks a button's decoration: scaling up and back, a wobble that can be switched on and off, and
 * loading a scene by name. The fixture builds a scaled button under a scaled panel, so a test can
 * tell which of the two was changed. The wobble is compared frame by frame with its formula, using
 * the engine's fixed time.
 */
#include "menu/scr_btnTransform.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/engine/engine.hpp"

namespace {

class ButtonDecoration : public ::testing::Test {
  protected:
    ButtonDecoration() { qw::Registry::RegisterQueued(); }
    // A panel scaled (2, 3, 4) holding a button scaled 0.5, decorated as a scene would set it.
    scr_btnTransform& Decorate(bool parentScale) {
        panel = &engine.world().CreateObject("Panel");
        panel->transform().SetLocalScale({2, 3, 4});
        button = &engine.world().CreateObject("Button", panel);
        button->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        button->SetActive(false);
        auto* d = button->AddComponent<scr_btnTransform>();
        d->parentScale = parentScale;
        button->SetActive(true);
        return *d;
    }
    qw::Engine engine;
    qw::GameObject* panel = nullptr;
    qw::GameObject* button = nullptr;
};

TEST_F(ButtonDecoration, ScalingStartsFromTheCreationScaleOfItsTarget) {
    const struct {
        const char* name;
        bool parentScale;
        // The enlarged scale is 1.25 times the original in x and y, with z set to 1: 2 and 3
        // become 2.5 and 3.75, and 0.5 becomes 0.625. ScaleOff has to bring back the original z as
        // well.
        qw::Vector3 original, enlarged;
    } cases[] = {{"OwnObject", false, {0.5f, 0.5f, 0.5f}, {0.625f, 0.625f, 1}},
                 {"Parent", true, {2, 3, 4}, {2.5f, 3.75f, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scr_btnTransform& d = Decorate(c.parentScale);
        qw::GameObject& target = c.parentScale ? *panel : *button;
        d.ScaleOn();
        d.ScaleOn();  // twice: still 1.25 times the creation scale, and the depth scale 1
        EXPECT_EQ(target.transform().localScale(), c.enlarged);
        d.ScaleOff();
        EXPECT_EQ(target.transform().localScale(), c.original);
    }
}

TEST_F(ButtonDecoration, WobblesAboutUprightOnlyWhileToggledOn) {
    scr_btnTransform& d = Decorate(false);
    engine.Frame(1.0 / 30);
    EXPECT_EQ(button->transform().localRotation(), qw::Quaternion::identity()) << "still until toggled";
    d.RotateOn();
    EXPECT_TRUE(d.toggleFlag);
    float lowest = 0, highest = 0;
    // 60 frames are two seconds, a little over three full swings of cos(10 t), so both extremes
    // are reached.
    for (int i = 0; i < 60; ++i) {
        const float before = button->transform().localRotation().z;
        engine.Frame(1.0 / 30);
        // The quaternion's z before the step plus 5 cos(10 t) degrees, t the step's game time (a
        // frame may take two steps; the z moves by less than 0.1 between them).
        const double t = qw::Time::state().fixedTime;
        const float angle = button->transform().localRotation().zDegrees();
        EXPECT_NEAR(angle, before + 5.0f * static_cast<float>(std::cos(10.0 * t)), 0.1f) << "frame " << i;
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
    }
    // The swing is 5 degrees, plus the small z of the step before. At 5 degrees that z is sin(2.5
    // degrees), about 0.04, so the peaks stay inside 5.2.
    EXPECT_GT(highest, 4.5f);
    EXPECT_LT(lowest, -4.5f);
    EXPECT_LT(highest, 5.2f);
    EXPECT_GT(lowest, -5.2f);
    d.RotateOff();
    // Switching off stops the button where it is; it does not turn back upright.
    const qw::Quaternion held = button->transform().localRotation();
    engine.Frame(1.0 / 30);
    EXPECT_EQ(button->transform().localRotation(), held);
}

TEST_F(ButtonDecoration, GoToSceneLoadsTheNamedScene) {
    std::string built;
    engine.sceneBuilder = [&built](qw::Engine&, const std::string& name) { built = name; };
    Decorate(false).GoToScene("sc_menu");
    engine.Frame(1.0 / 30);
    EXPECT_EQ(built, "sc_menu");
}

}  // namespace
