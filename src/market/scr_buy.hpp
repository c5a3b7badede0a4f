#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "shared/game_events.hpp"
#include "shared/game_types.hpp"

// A power-up's buy button in the market. A purchase takes the carrots from the balance in memory
// only: the next store of the balance keeps it.
class scr_buy : public qw::Component {
  public:
    static inline dlg_powerUp& OnActivating = GameEvents::OnActivating;

    int price = 0;
    productID ID = productID::whale;
    qw::Ref<qw::GameObject> lbl_activated;
    qw::Ref<qw::GameObject> lbl_notEnough;
    qw::Ref<qw::GameObject> inventoryItem;

    // The whole tile answers as its price pill does.
    void Start() override;
    void Purchase();
    // Keeps the button's state in step with the balance and the bunny's flag.
    void FixedUpdate() override;

  private:
    void SetInteractable(bool on);
};
