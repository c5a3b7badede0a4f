/*
 * Keeps a label in step with the selected clip, writing only when the index changes.
 */
#include "menu/scr_tuneName.hpp"

#include <cstddef>

#include "platform/core/component_registration.hpp"

QW_COMPONENT(scr_tuneName) {
    type.QW_FIELD(selector).QW_FIELD(names);
}

void scr_tuneName::Update() {
    const scr_selectAudioClip* source = selector.get();
    qw::Text* label = GetComponent<qw::Text>();
    // Starting at -1, shown_ matches no clip index, so the first pass with both parts present
    // writes the label.
    if (!source || !label || source->Current() == shown_) return;
    shown_ = source->Current();
    const auto at = static_cast<std::size_t>(shown_);
    label->text = at < names.size() ? names[at] : std::string();
}
