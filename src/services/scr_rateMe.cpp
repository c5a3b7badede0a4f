/*
 * Handles the answers to the rating prompt. Each answer writes the profile's static and its stored
 * key together, so the two agree, and then swaps the prompt for the GRP_gameOver object.
 */
#include "services/scr_rateMe.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/system/application.hpp"
#include "platform/system/prefs_store.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_playerProfile.hpp"

QW_COMPONENT(scr_rateMe) {
    type.QW_FIELD(GRP_gameOver).QW_METHOD(Sure).QW_METHOD(RateApp).QW_METHOD(No);
}

void scr_rateMe::Sure() {
    RateApp();
}

void scr_rateMe::RateApp() {
    // Recorded before the store page opens, so the answer stands whatever comes of the link.
    scr_playerProfile::rated = true;
    ProfileKeys::SetBool(ProfileKeys::kRated, true);
    if (qw::GameObject* gameOver = GRP_gameOver.get()) gameOver->SetActive(true);
    qw::Application::OpenURL(kStoreAddress);
    gameObject().SetActive(false);
}

void scr_rateMe::No() {
    scr_playerProfile::ratingSteps = kDeclinesBeforeAsking;
    qw::PlayerPrefs::SetInt(ProfileKeys::kRatingSteps, kDeclinesBeforeAsking);
    gameObject().SetActive(false);
    if (qw::GameObject* gameOver = GRP_gameOver.get()) gameOver->SetActive(true);
}
