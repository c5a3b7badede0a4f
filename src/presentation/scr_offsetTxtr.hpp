/*
 * Keeps a scroll speed for each axis, a running tick and a material pointer that is null at first.
 */
#pragma once
#include "platform/core/component.hpp"

namespace qw {
struct Material;
}

// Scrolls its renderer's texture.
class scr_offsetTxtr : public qw::Component {
  public:
    float speedX = 0.1f;
    float speedY = 0;

    void Start() override;
    void Update() override;

  private:
    float tick = 0;
    qw::Material* mat = nullptr;
};
