#pragma once
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "shared/game_events.hpp"

using dlg_CarrotCollected = qw::Event;

// A carrot standing in the run: the bunny collects it by passing through it. The menu's flying
// carrot derives from it and keeps its enabling and its pickup.
class scr_carrot : public qw::Component {
  public:
    static inline dlg_CarrotCollected& CarrotCollected = GameEvents::CarrotCollected;

    qw::Ref<qw::GameObject> ptcl_carrot;
    qw::Ref<qw::GameObject> lbl_tutorial;

    void OnEnable() override;
    void OnTriggerEnter2D(qw::GameObject& other) override;

  protected:
    // Added to the balance and stored at once, so a run that ends right after keeps it.
    virtual void Collect();
};
