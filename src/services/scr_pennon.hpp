#pragma once
// The bottom banner: each time its object is enabled it asks for a banner, and shows it as soon
// as it has loaded. The banner goes with the object.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/sdk/mobile_ads.hpp"

class scr_pennon : public qw::Component {
  public:
    scr_pennon() = default;
    // A copy asks for its own banner.
    scr_pennon(const scr_pennon& other) : qw::Component(other) {}

    std::unique_ptr<qw::BannerView> bannerView;

    void OnEnable() override { RequestBanner(); }
    void OnDestroy() override;

    void RequestBanner();
    void OnAdLoaded(qw::BannerView& sender, const qw::AdEventArgs& args);

  private:
    void DestroyBanner();
};
