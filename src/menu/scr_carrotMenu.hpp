#pragma once
#include "creatures/scr_carrot.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "shared/game_events.hpp"

// A carrot that flies up through the menu: tapped, it bursts and pays one carrot; fallen below the
// "carrotDestroyer" object, it is gone. Keeps the run carrot's enabling and pickup.
class scr_carrotMenu : public scr_carrot {
  public:
    static inline qw::Event& OnCarrotTapped = GameEvents::OnCarrotTapped;

    void Start() override;
    void FixedUpdate() override;

    void CarrotTapped();

  private:
    QW_REFLECTED;
    qw::Ref<qw::GameObject> carrotDestroyer;
};
