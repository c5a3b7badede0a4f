#pragma once
#include <string>

#include "platform/core/component.hpp"

// A button that loads a scene by name.
class scr_btnLoadScene : public qw::Component {
  public:
    std::string lvlString;

    void GoToScene();
};
