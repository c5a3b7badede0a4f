#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace qw {
class Renderer;
class Text;
class TextMesh;
}  // namespace qw

// Pulses its drawable's alpha with the game clock, resting a while fully clear and fully shown.
class scr_fadeInOut : public qw::Component {
  public:
    float speed = 1;

    void Start() override;
    void Update() override;

  private:
    // The one drawable found before the first frame.
    qw::Ref<qw::Renderer> currentRenderer;
    qw::Ref<qw::Text> currentText;
    qw::Ref<qw::TextMesh> myTMP;
    qw::Ref<qw::Text> myTMP_UI;
};
