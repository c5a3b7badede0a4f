#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "shared/game_types.hpp"

// Switches on a decoration effect while the bunny has this object's power-up.
class scr_powerUpSuperFX : public qw::Component {
  public:
    productID ID = productID::whale;
    qw::Ref<qw::GameObject> prtcl_super;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void ActivateSuperFX();
};
