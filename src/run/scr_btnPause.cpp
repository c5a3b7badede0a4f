/*
 * Turns the state of the pause toggle into its effects on the game. The static calls reach the
 * live toggle through LiveToggle, and PauseToggle then reads isOn and sets the pause screen, the
 * picture, the time scale and the volume to match. The market and sound toggles are locked while
 * paused.
 */
#include "run/scr_btnPause.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/image.hpp"
#include "run/game_mode.hpp"
#include "run/run_toggles.hpp"
#include "run/scr_btnAudio.hpp"
#include "run/scr_btnInventory.hpp"
#include "shared/instance.hpp"

scr_btnPause* scr_btnPause::instance() {
    return qw::InstanceOf<scr_btnPause>();
}

QW_COMPONENT(scr_btnPause) {
    type.QW_FIELD(GRP_pause).QW_FIELD(toggleOn).QW_FIELD(toggleOff).QW_METHOD(PauseToggle);
}

bool scr_btnPause::IsPaused() {
    const qw::Toggle* t = LiveToggle(&scr_btnPause::pauseToggle);
    return t && t->isOn();
}

void scr_btnPause::SetPaused(bool paused) {
    if (qw::Toggle* t = LiveToggle(&scr_btnPause::pauseToggle)) t->SetIsOn(paused);
}

void scr_btnPause::Start() {
    pauseToggle = GetComponent<qw::Toggle>();
}

void scr_btnPause::PauseToggle() {
    if (!pauseToggle) pauseToggle = GetComponent<qw::Toggle>();
    qw::Toggle* t = pauseToggle.get();
    if (!t) return;
    const bool pause = t->isOn();
    // Outside a run the market toggle keeps whatever state it has, on pausing and on resuming.
    if (GameMode::current == mode::ingame)
        if (qw::Toggle* market = scr_btnInventory::Toggle()) market->interactable = !pause;
    if (qw::Toggle* sound = scr_btnAudio::Toggle()) sound->interactable = !pause;
    if (qw::GameObject* screen = GRP_pause.get()) screen->SetActive(pause);
    SetTogglePicture(*t, pause ? toggleOn : toggleOff);
    if (pause) {
        // Has to be read before the scale is set to 0 below; the other way round, resuming would
        // restore 0 and game time would stay frozen.
        currentTimeScale = qw::Time::timeScale();
        qw::AudioListener::volume = 0;
        qw::Time::SetTimeScale(0);
    } else {
        qw::Time::SetTimeScale(currentTimeScale);
        // A muted game stays silent.
        const qw::Toggle* sound = scr_btnAudio::Toggle();
        if (!sound || !sound->isOn()) qw::AudioListener::volume = 1;
    }
}
