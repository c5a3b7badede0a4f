#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// The owl flight's timer, on the bunny's own object: the flight ends once the score has risen by
// more than milage.
class scr_owl : public qw::Component {
  public:
    int scoreWhenGot = 0;
    int milage = 0;
    qw::Ref<qw::GameObject> prtcl_owlPoof;

    void Start() override;
    void Update() override;
};
