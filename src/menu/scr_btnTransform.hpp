#pragma once
// A button decoration: enlarges its target while pressed and wobbles it while toggled on. The
// target is the button's own object, or its parent with parentScale.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class scr_btnTransform : public qw::Component {
  public:
    bool toggleFlag = false;
    bool parentScale = false;

    void Awake() override;
    void FixedUpdate() override;

    void ScaleOn();
    void ScaleOff();
    void RotateOn();
    void RotateOff();
    void GoToScene(const std::string& lvlName);

  private:
    QW_REFLECTED;
    qw::Vector3 originalScale{1, 1, 1};

    qw::Transform* Target() const;
};
