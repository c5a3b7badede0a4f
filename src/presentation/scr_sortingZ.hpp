#pragma once
#include "platform/core/component.hpp"

// Holds its renderer at one sorting order, whatever else writes it.
class scr_sortingZ : public qw::Component {
  public:
    int zOrder = 0;

    void Update() override;
};
