#include "menu/scr_btnGhost.hpp"

#include "platform/core/component_registration.hpp"
#include "profile/ghost_preference.hpp"
#include "run/run_toggles.hpp"

QW_COMPONENT(scr_btnGhost) {
    type.QW_FIELD(toggleOn).QW_FIELD(toggleOff).QW_METHOD(GhostToggle);
}

void scr_btnGhost::Start() {
    ghostToggle = GetComponent<qw::Toggle>();
    // Showing the stored choice writes nothing: the key appears only once the player switches.
    if (qw::Toggle* t = ghostToggle.get()) t->SetIsOnWithoutNotify(GhostShown());
    seenChanges_ = GhostShownChanges();
    ShowState();
}

void scr_btnGhost::Update() {
    // The settings screen's switch may have turned it.
    if (seenChanges_ == GhostShownChanges()) return;
    seenChanges_ = GhostShownChanges();
    if (qw::Toggle* t = ghostToggle.get()) t->SetIsOnWithoutNotify(GhostShown());
    ShowState();
}

void scr_btnGhost::GhostToggle() {
    qw::Toggle* t = ghostToggle.get();
    if (!t) return;
    SetGhostShown(t->isOn());
    seenChanges_ = GhostShownChanges();
    ShowState();
}

void scr_btnGhost::ShowState() {
    if (qw::Toggle* t = ghostToggle.get()) SetTogglePicture(*t, t->isOn() ? toggleOn : toggleOff);
}
