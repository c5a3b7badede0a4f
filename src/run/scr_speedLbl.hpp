#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// The speed announcement: slides across the view once per level change, then hides.
class scr_speedLbl : public qw::Component {
  public:
    float speed = -40;
    qw::Ref<qw::GameObject> limitL;
    qw::Ref<qw::GameObject> speedUp;
    qw::Ref<qw::GameObject> fullSpeed;

    void OnEnable() override;
    void Update() override;
};
