/*
 * Passes registration on to the profile component, the one type registered here.
 */
#include "profile/profile_types.hpp"

#include "profile/scr_playerProfile.hpp"

void RegisterProfileTypes() {
    scr_playerProfile::Register();
}
