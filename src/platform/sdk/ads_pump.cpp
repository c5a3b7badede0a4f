#include "platform/sdk/ads_pump.hpp"

#include "platform/sdk/active_ads.hpp"

namespace qw {

void AdsPump::BeginFrame(Engine&) {
    MobileAds& mobile = ActiveAds::Mobile();
    ReelAds& reel = ActiveAds::Reel();
    mobile.Pump();
    // One provider may serve both networks; its clock must advance once a frame.
    if (dynamic_cast<void*>(&reel) != dynamic_cast<void*>(&mobile)) reel.Pump();
}

}  // namespace qw
