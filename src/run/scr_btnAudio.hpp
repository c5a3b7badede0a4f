#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/toggle.hpp"

// The sound toggle: on mutes the whole game, for the rest of the process.
class scr_btnAudio : public qw::Component {
  public:
    static scr_btnAudio* instance();
    // The live sound toggle, or null.
    static qw::Toggle* Toggle();

    qw::Ref<qw::Toggle> audioToggle;
    qw::SpriteRef toggleOn;
    qw::SpriteRef toggleOff;

    void Start() override;

    void AudioToggle();
};
