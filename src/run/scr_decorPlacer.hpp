#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// Switches on one random decoration of a platform each time it becomes active.
class scr_decorPlacer : public qw::Component {
  public:
    std::vector<qw::Ref<qw::GameObject>> decorOBJ;

    void OnEnable() override { PlaceDecor(); }
    void PlaceDecor();
};
