#pragma once
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/sprite_library.hpp"

namespace qw {
class SpriteRenderer;
}

// Dresses its object in the season's sprite each time it is shown; a showing object keeps its look.
class scr_seasonSprite : public qw::Component {
  public:
    std::array<qw::SpriteRef, 4> seasonSprite;

    void Awake() override;
    void OnEnable() override;

  private:
    qw::Ref<qw::SpriteRenderer> spriteRenderer;
};
