#pragma once
#include "creatures/scr_chicken.hpp"
#include "platform/core/ref.hpp"

// A chicken in the menu: it squawks now and then, and a tap pinches it for a second, with
// feathers and a carrot popping out. Keeps the run chicken's fields, contact and ResetAnim; its
// enabling does nothing, since there is no bunny in the menu for the tutorial label.
class scr_chickenMenu : public scr_chicken {
  public:
    qw::Ref<qw::GameObject> carrot;

    void Start() override;
    void OnEnable() override {}
    void Update() override;

    void ChickenTapped();

  private:
    QW_REFLECTED;
    bool tapped = false;
    float currentTime = 0;
    int randomSndDelay = 0;

    void ChickenSound();
};
