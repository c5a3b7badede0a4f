#pragma once
#include "platform/core/component.hpp"

// Gives its particle effect a sorting order once.
class scr_prtclSortingOrder : public qw::Component {
  public:
    int sortingOrder = 0;

    void Start() override;
};
