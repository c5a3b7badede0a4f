/*
 * Turns the streak of days into a bonus, shows it and pays it. Start fills the labels and stores
 * the day only when at least one day has passed. GiveBonus pays, and three seconds later
 * DelayedDestroy opens the main group and removes the panel.
 */
#include "menu/scr_dailyBonus.hpp"

#include <string>

#include "platform/core/component_registration.hpp"
#include "platform/core/world.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_dayCheck.hpp"
#include "profile/scr_playerProfile.hpp"

void scr_dailyBonus::Start() {
    if (scr_dayCheck::DaysPassedCheck() < 1) return;  // the scene's own texts stay
    DisplayBonus();
    scr_dayCheck::SaveDays();
}

int scr_dailyBonus::CarrotsToAdd() const {
    const int streak = scr_playerProfile::openedContinuousDays;
    // Ten carrots per day of the streak up to a cap: 3 pays 30, 4 pays 40, and 5 or more pays 50.
    if (streak > 4) return 50;
    // A negative streak (only a store edited by hand holds one) pays nothing rather than taking
    // carrots away.
    return streak > 0 ? streak * 10 : 0;
}

void scr_dailyBonus::DisplayBonus() {
    const int today = CarrotsToAdd();
    // At a streak of 4 this reads 40 + 10 = 50; from 5 on, today's amount is already the cap, so
    // nothing is added.
    const std::string tomorrow = scr_playerProfile::openedContinuousDays < 5
                                     ? std::to_string(today + 10) + " carrots!"
                                     : "50 carrots!";
    if (qw::Text* label = tmp_tomorrowNumber.get()) label->text = tomorrow;
    if (qw::Text* label = tmp_number.get()) label->text = std::to_string(today) + " carrots!";
    if (qw::Text* second = tmp_number2.get())
        if (const qw::Text* first = tmp_number.get()) second->text = first->text;
}

void scr_dailyBonus::GiveBonus() {
    OnCarrotDailyBonus.Raise();
    displayedToday = true;
    scr_playerProfile::AddCarrots(CarrotsToAdd());
    // Cleared in memory and in the store, since scr_mainMenu opens the control choice while this
    // is true.
    scr_playerProfile::firstTimePlaying = false;
    ProfileKeys::SetBool(ProfileKeys::kFirstTimePlaying, false);
    Invoke("DelayedDestroy", 3.0f);
}

void scr_dailyBonus::DelayedDestroy() {
    if (qw::GameObject* group = GRP_mainMenu.get()) group->SetActive(true);
    qw::Destroy(gameObject());
}

QW_COMPONENT(scr_dailyBonus) {
    type.QW_FIELD(displayedToday)
        .QW_FIELD(GRP_mainMenu)
        .QW_FIELD(tmp_number)
        .QW_FIELD(tmp_number2)
        .QW_FIELD(tmp_tomorrowNumber)
        .QW_METHOD(DisplayBonus)
        .QW_METHOD(GiveBonus)
        .QW_METHOD(DelayedDestroy);
}
