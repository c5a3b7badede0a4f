/*
 * Runs the kangaroo ride's clock while kangarooMode is set and ends the ride when StepRideClock
 * says so. StartKangarooRide sets timer and offsetTime.
 */
#include "run/scr_kangaroo.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "run/bunny_look.hpp"
#include "run/game_mode.hpp"
#include "run/ride_clock.hpp"
#include "run/scr_player.hpp"
#include "shared/effect_spawn.hpp"

QW_COMPONENT(scr_kangaroo) {
    type.QW_FIELD(timer).QW_FIELD(offsetTime).QW_FIELD(gameHaltedFlag).QW_FIELD(prtcl_kangarooPoof);
}

void scr_kangaroo::Start() {
    const scr_player* bunny = GetComponent<scr_player>();
    offsetTime = bunny && bunny->powerUp(productID::superSkippy) ? kSuperKangarooRide : kKangarooRide;
}

void scr_kangaroo::Update() {
    scr_player* bunny = GetComponent<scr_player>();
    if (!bunny || !bunny->kangarooMode) return;
    // The component's fields hold the clock between frames, so they are copied in and back out. A
    // ride with timer 20 and offsetTime 7 ends in the first frame past 27; halted at 24 it keeps 3
    // seconds, and if play resumes at 40 it ends past 43.
    RideClock clock{timer, offsetTime, gameHaltedFlag};
    const bool ends = StepRideClock(clock, qw::Time::time(), qw::Time::deltaTime(),
                                    GameMode::current == mode::ingame, bunny->owlMode);
    timer = clock.timer;
    offsetTime = clock.offsetTime;
    gameHaltedFlag = clock.gameHaltedFlag;
    if (!ends) return;
    bunny->kangarooMode = false;
    SetBunnyAnimBool(bunny->bunnySprite.get(), "kangarooMode", false);
    if (qw::GameObject* poof = prtcl_kangarooPoof.get()) SpawnEffect(*poof, transform().position());
}
