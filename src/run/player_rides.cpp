/*
 * Puts the bunny into a ride: the pickup is reported, the mode flags and animator bools are set,
 * and the ride's own component gets its start value and length. From then on scr_kangaroo or
 * scr_owl watches for the end.
 */
#include "run/player_rides.hpp"

#include "platform/core/time.hpp"
#include "run/bunny_look.hpp"
#include "services/climb_reports.hpp"
#include "run/ride_clock.hpp"
#include "run/scr_kangaroo.hpp"
#include "run/scr_owl.hpp"
#include "run/scr_player.hpp"

void StartKangarooRide(scr_player& bunny) {
    ReportKangarooRide();
    SetBunnyAnimBool(bunny, "kangarooMode", true);
    bunny.kangarooMode = true;
    if (auto* ride = bunny.GetComponent<scr_kangaroo>()) {
        // A pickup during a running ride restarts it at full length, with no time added up.
        ride->timer = qw::Time::time();
        ride->offsetTime = bunny.powerUp(productID::superSkippy) ? kSuperKangarooRide : kKangarooRide;
    }
}

void StartOwlFlight(scr_player& bunny) {
    ReportOwlFlight();
    bunny.grounded = false;
    SetBunnyAnimBool(bunny, "kangarooMode", false);
    bunny.kangarooMode = false;
    SetBunnyAnimBool(bunny, "owlMode", true);
    bunny.owlMode = true;
    bunny.transform().SetLocalScale({1, 1, 1});
    if (auto* flight = bunny.GetComponent<scr_owl>()) {
        // The flight is measured in score gained from here, so milage counts from this value.
        flight->scoreWhenGot = bunny.score;
        flight->milage = bunny.powerUp(productID::superOwl) ? kSuperOwlFlight : kOwlFlight;
    }
    bunny.moveDirection = {bunny.iPx.x * bunny.speedX, 0};
}
