/*
 * Stores the ghost switch as 1 or 0, and counts every write in memory, even one that repeats the
 * value.
 */
#include "profile/ghost_preference.hpp"

#include "platform/system/prefs_store.hpp"

bool GhostShown() {
    return qw::PlayerPrefs::GetInt(kGhostShownKey, 1) != 0;
}

namespace {
int g_changes = 0;
}

void SetGhostShown(bool shown) {
    qw::PlayerPrefs::SetInt(kGhostShownKey, shown ? 1 : 0);
    ++g_changes;
}

int GhostShownChanges() {
    return g_changes;
}
