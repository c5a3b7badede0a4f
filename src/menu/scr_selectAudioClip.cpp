/*
 * Moves an index through the clip list and assigns the clip at that index to the AudioSource on
 * the same object.
 */
#include "menu/scr_selectAudioClip.hpp"

#include <cstddef>

#include "platform/audio/audio_source.hpp"
#include "platform/core/component_registration.hpp"

void scr_selectAudioClip::NextClip() {
    // The size is cast to int before subtracting, so an empty list gives -1 and the index stays
    // put instead of wrapping past the end.
    if (currentClip < static_cast<int>(ixos.size()) - 1) {
        ++currentClip;
        Select();
    }
}

void scr_selectAudioClip::PreviousClip() {
    if (currentClip > 0) {
        --currentClip;
        Select();
    }
}

void scr_selectAudioClip::Select() {
    if (auto* source = GetComponent<qw::AudioSource>())
        source->clip = ixos[static_cast<std::size_t>(currentClip)];
}

QW_COMPONENT(scr_selectAudioClip) {
    type.QW_FIELD(ixos).QW_FIELD(currentClip).QW_METHOD(NextClip).QW_METHOD(PreviousClip);
}
