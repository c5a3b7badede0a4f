#pragma once
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "shared/game_events.hpp"

using dlg_owl = qw::Event;

// An owl to take: it carries the bunny up through the platforms.
// It only announces itself; the bunny starts the ride.
class scr_owlPowerUp : public qw::Component {
  public:
    static inline dlg_owl& OnOwlActivated = GameEvents::OnOwlActivated;

    qw::Ref<qw::GameObject> prtcl_owlStars;
    qw::Ref<qw::GameObject> lbl_tutorial;

    void OnEnable() override;
    void OnTriggerEnter2D(qw::GameObject& other) override;
};
