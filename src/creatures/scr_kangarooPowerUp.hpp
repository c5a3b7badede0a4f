#pragma once
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "shared/game_events.hpp"

using dlg_kangaroo = qw::Event;

// A kangaroo to take: the bunny rides it for a while.
// It only announces itself; the bunny starts the ride.
class scr_kangarooPowerUp : public qw::Component {
  public:
    static inline dlg_kangaroo& OnKangarooActivated = GameEvents::OnKangarooActivated;

    qw::Ref<qw::GameObject> prtcl_kangarooStars;
    qw::Ref<qw::GameObject> lbl_tutorial;

    void OnEnable() override;
    void OnTriggerEnter2D(qw::GameObject& other) override;
};
