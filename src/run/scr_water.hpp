#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// The water's trigger area: a bunny that falls in ends the run and opens the dialog.
class scr_water : public qw::Component {
  public:
    qw::Ref<qw::GameObject> prtcl_dive;
    qw::Ref<qw::GameObject> choiceDialogBox;
    int falls = 0;  // bunnies taken this run, for the run report

    void OnTriggerEnter2D(qw::GameObject& other) override;
};
