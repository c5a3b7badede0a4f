#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/sprite_library.hpp"

namespace qw {
class SpriteRenderer;
}

// A background cloud that moves back above the bunny once it has fallen far below.
class scr_bgCloud : public qw::Component {
  public:
    std::vector<qw::SpriteRef> currentSprite;

    void Start() override;
    void FixedUpdate() override;
    void ResetPosition();

  private:
    qw::Ref<qw::SpriteRenderer> sprRenderer;
    void PickLook();
};
