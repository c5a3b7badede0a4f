#include "run/scr_btnPause.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/image.hpp"
#include "run/run_toggles.hpp"
#include "run/scr_btnAudio.hpp"
#include "run/scr_btnInventory.hpp"
#include "run/scr_sceneManager.hpp"
#include "shared/instance.hpp"

scr_btnPause* scr_btnPause::instance() {
    return qw::InstanceOf<scr_btnPause>();
}

void scr_btnPause::Register() {
    qw::Registry::Type<scr_btnPause>("scr_btnPause")
        .Field("GRP_pause", &scr_btnPause::GRP_pause)
        .Field("toggleOn", &scr_btnPause::toggleOn)
        .Field("toggleOff", &scr_btnPause::toggleOff)
        .Method("PauseToggle", &scr_btnPause::PauseToggle);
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
    if (scr_sceneManager::gameMode == mode::ingame)
        if (qw::Toggle* market = scr_btnInventory::Toggle()) market->interactable = !pause;
    if (qw::Toggle* sound = scr_btnAudio::Toggle()) sound->interactable = !pause;
    if (qw::GameObject* screen = GRP_pause.get()) screen->SetActive(pause);
    SetTogglePicture(*t, pause ? toggleOn : toggleOff);
    if (pause) {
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
