/*
 * Runs a tap on the menu chicken as a one-second state. ChickenTapped sets the flag and a
 * deadline, plays the effects and drops the prize; Update waits for the deadline, returns the
 * animation to normal and only then counts the pinch. A separate repeating call makes the idle
 * sound.
 */
#include "menu/scr_chickenMenu.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/core/saturating.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/system/random.hpp"
#include "profile/scr_playerProfile.hpp"
#include "services/ServiceIds.hpp"
#include "services/scr_achievements.hpp"

void scr_chickenMenu::Start() {
    randomSndDelay = qw::Random::Range(5, 15);
    // The delay is drawn once, so a chicken keeps one rhythm after its first sound at one second.
    // The method is named by string, so a rename must change this text too.
    InvokeRepeating("ChickenSound", 1.0f, static_cast<float>(randomSndDelay));
    anim = GetComponent<qw::Animator>();
}

void scr_chickenMenu::ChickenSound() {
    if (qw::AudioSource* voice = GetComponent<qw::AudioSource>()) {
        voice->pitch = qw::Random::Range(0.9f, 1.1f);
        voice->Play();
    }
}

void scr_chickenMenu::ChickenTapped() {
    // Taps that come before Update clears the flag give no second carrot and no second count.
    if (tapped) return;
    tapped = true;
    if (qw::Animator* a = anim.get()) a->SetTrigger("Pressed");
    if (qw::AudioSource* voice = GetComponent<qw::AudioSource>()) {
        voice->Stop();
        voice->pitch = qw::Random::Range(0.9f, 1.1f);
        voice->PlayOneShot(snd_flattened, 0.6f);
    }
    const qw::Vector3 here = transform().position();
    if (qw::GameObject* feathers = prtcl_feather.get())
        qw::Instantiate(*feathers, here, qw::Quaternion::identity());
    currentTime = qw::Time::time() + 1.0f;
    if (qw::GameObject* prize = carrot.get()) {
        qw::GameObject& copy = qw::Instantiate(*prize, here, qw::Quaternion::identity(), &gameObject());
        copy.transform().SetLocalScale({1, 1, 1});
        copy.transform().SetLocalPosition({0, 0, 0});
    }
}

void scr_chickenMenu::Update() {
    // A tap at time 12.0 sets the deadline to 13.0, and the first frame past 13.0 ends the pinch.
    if (!(currentTime < qw::Time::time() && tapped)) return;
    if (qw::Animator* a = anim.get()) a->SetTrigger("Normal");
    tapped = false;
    qw::CountUp(scr_playerProfile::counter_pinches);
    // While the balance is unknown the pinch is counted but not reported.
    if (scr_playerProfile::carrots < 0) return;
    if (scr_achievements* reports = scr_achievements::instance()) {
        reports->IncrementAchievementById(ServiceIds::achievement_leave_the_poor_chicken_alone, 1);
        reports->AchievementReached(0, "achv_pinch", ServiceIds::achievement_chicken_pinch, 100.0);
    }
}

QW_COMPONENT(scr_chickenMenu, scr_chicken) {
    type.QW_FIELD(tapped)
        .QW_FIELD(currentTime)
        .QW_FIELD(randomSndDelay)
        .QW_FIELD(carrot)
        .QW_METHOD(ChickenTapped)
        .QW_METHOD(ChickenSound);
}
