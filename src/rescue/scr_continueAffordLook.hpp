#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

// The continue dialog's yes, dimmed and marked while the balance is short of the price. It still
// answers: a short press opens the carrot-pack shop.
class scr_continueAffordLook : public qw::Component {
  public:
    qw::Color shortColor{0.55f, 0.55f, 0.55f, 1};
    qw::Ref<qw::GameObject> shortMark;

    void OnEnable() override;
    void Update() override;

  private:
    void Show(bool affordable);
    bool shown_ = false;
    bool affordable_ = true;
};
