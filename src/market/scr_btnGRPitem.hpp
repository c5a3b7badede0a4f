#pragma once
#include <array>

#include "market/scr_moveGRP.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// A page-switch button inside a market page: swaps its page with the other one, but only while
// its own page is shown and at rest.
class scr_btnGRPitem : public qw::Component {
  public:
    qw::Ref<qw::GameObject> obj_matchingGRP;
    // 0: the page holding the button, 1: the other page.
    std::array<qw::Ref<scr_moveGRP>, 2> matchingGRP;

    void Start() override;
    // The press, from a world collider or bound to the button's click.
    void OnMouseDown() override;
};
