#pragma once
#include "platform/core/component.hpp"
#include "shared/game_types.hpp"

// A power-up's icon in the run's display: shown while the power-up is bought, hidden otherwise,
// so the player sees during play what is active.
class scr_activePowerUpIcon : public qw::Component {
  public:
    productID ID = productID::whale;

    void Start() override;
    void Update() override;

  private:
    void Show(bool on);
    bool shown_ = false;
};
