#pragma once
#include "platform/core/component.hpp"

// Switches its object off, children and all, once it has fallen far below the bunny; a pooled
// platform is free again after that.
class scr_destroyObjectsUnderSea : public qw::Component {
  public:
    void OnEnable() override;
    void checkDestroy();

    static constexpr float kBelow = 80;
    static constexpr float kEvery = 2;
};
