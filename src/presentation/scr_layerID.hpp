#pragma once
#include <string>

#include "platform/core/component.hpp"

// Puts its renderer on a named sorting layer.
class scr_layerID : public qw::Component {
  public:
    std::string layerID = "Default";

    void Start() override;
};
