/*
 * A menu carrot pushes itself upward once in Start and then ends in one of two ways: FixedUpdate
 * destroys it below the floor object, or CarrotTapped pays for it and destroys it. Payment and
 * reports go through the shared profile and need a known balance; the burst and the removal happen
 * either way.
 */
#include "menu/scr_carrotMenu.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/saturating.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/system/random.hpp"
#include "profile/scr_playerProfile.hpp"
#include "services/ServiceIds.hpp"
#include "services/scr_achievements.hpp"

void scr_carrotMenu::Start() {
    // Looked up by name in the current world. If nothing is found, the height check in FixedUpdate
    // is skipped and falling does not remove the carrot.
    if (qw::Engine* engine = qw::Engine::current()) carrotDestroyer = engine->world().Find("carrotDestroyer");
    // Most carrots drift to the left: the range is uneven on purpose.
    const float x = qw::Random::Range(-100.0f, 5.0f);
    const float y = qw::Random::Range(240.0f, 260.0f);
    if (qw::Rigidbody2D* body = GetComponent<qw::Rigidbody2D>()) body->AddForce({x, y});
}

void scr_carrotMenu::FixedUpdate() {
    const qw::GameObject* floor = carrotDestroyer.get();
    if (floor && transform().position().y < floor->transform().position().y) qw::Destroy(gameObject());
}

void scr_carrotMenu::CarrotTapped() {
    using P = scr_playerProfile;
    // A balance still being worked out (negative) is not touched, nor reported on.
    if (P::carrots >= 0) {
        qw::CountUp(P::counter_carrotsTapped);
        P::AddCarrots(1);
        // Raised after the carrot is added, so a listener that reads the balance finds it already
        // paid.
        OnCarrotTapped.Raise();
        scr_achievements* reports = scr_achievements::instance();
        if (reports) reports->IncrementAchievementById(ServiceIds::achievement_its_raining_carrots, 1);
        P::counter_carrotsTapped = 0;
        if (reports)
            reports->AchievementReached(0, "achv_flyingCarrot", ServiceIds::achievement_flying_carrot, 100.0);
    }
    if (qw::GameObject* burst = ptcl_carrot.get()) {
        const qw::Vector3 p = transform().position();
        qw::Instantiate(*burst, {p.x, p.y + 1, p.z}, qw::Quaternion::identity());
    }
    qw::Destroy(gameObject());
}

QW_COMPONENT(scr_carrotMenu, scr_carrot) {
    type.QW_FIELD(carrotDestroyer).QW_METHOD(CarrotTapped);
}
