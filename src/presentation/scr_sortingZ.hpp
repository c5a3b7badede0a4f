#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace qw {
class Renderer;
}

// Holds its renderer at one sorting order, whatever else writes it.
class scr_sortingZ : public qw::Component {
  public:
    int zOrder = 0;

    void Start() override;
    void Update() override;

  private:
    qw::Ref<qw::Renderer> renderer;
};
