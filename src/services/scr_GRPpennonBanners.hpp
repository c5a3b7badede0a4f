#pragma once
// Switches the banner on: its first frame activates the banner object, whose scr_pennon then asks
// for a banner. The other platform's banner object is kept but not used.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

class scr_GRPpennonBanners : public qw::Component {
  public:
    qw::Ref<qw::GameObject> androidBanner;
    qw::Ref<qw::GameObject> iOSBanner;

    void Start() override;
};
