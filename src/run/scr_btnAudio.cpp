/*
 * Keeps the sound toggle, its picture and the master volume in step. Start reads the volume into
 * the toggle, and from then on AudioToggle writes the toggle's state back to the volume.
 */
#include "run/scr_btnAudio.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/core/component_registration.hpp"
#include "run/run_toggles.hpp"
#include "shared/instance.hpp"

scr_btnAudio* scr_btnAudio::instance() {
    return qw::InstanceOf<scr_btnAudio>();
}

QW_COMPONENT(scr_btnAudio) {
    type.QW_FIELD(toggleOn).QW_FIELD(toggleOff).QW_METHOD(AudioToggle);
}

qw::Toggle* scr_btnAudio::Toggle() {
    return LiveToggle(&scr_btnAudio::audioToggle);
}

void scr_btnAudio::Start() {
    audioToggle = GetComponent<qw::Toggle>();
    // The mute lives in the master volume, so it carries over from the last scene.
    if (qw::Toggle* t = audioToggle.get()) t->SetIsOnWithoutNotify(qw::AudioListener::volume == 0);
    // The silent set above triggers no change callback, so the handler is called directly to bring
    // the picture in line.
    AudioToggle();
}

void scr_btnAudio::AudioToggle() {
    qw::Toggle* t = audioToggle.get();
    if (!t) return;
    SetTogglePicture(*t, t->isOn() ? toggleOn : toggleOff);
    qw::AudioListener::volume = t->isOn() ? 0.0f : 1.0f;
}
