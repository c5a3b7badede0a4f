#pragma once
#include "platform/core/component.hpp"

// Keeps its object off while the run is still lower than `minScore` metres: creatures and rides
// placed on a platform turn up only once the climb has got going.
class scr_minHeight : public qw::Component {
  public:
    int minScore = 0;

    void OnEnable() override;
};
