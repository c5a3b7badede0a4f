#pragma once
#include "platform/core/component.hpp"

// A pooled or re-shown object starts from where the scene put it.
class scr_resetPositionOnEnable : public qw::Component {
  public:
    void Awake() override;
    void OnEnable() override;

  private:
    qw::Vector3 originalPosition;
};
