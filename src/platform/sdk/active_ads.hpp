#pragma once
// The ad providers the game reaches, static seams over bound providers (not owned), like the
// game-services seam. With none bound, offline stand-ins answer. Main thread only.
#include "platform/sdk/mobile_ads.hpp"
#include "platform/sdk/reel_ads.hpp"

namespace qw {

class ActiveAds {
  public:
    // nullptr unbinds. Objects created by the old provider must be gone by then.
    static void Bind(MobileAds* mobile, ReelAds* reel);
    static MobileAds* BoundMobile();
    static ReelAds* BoundReel();
    // The bound provider, or the offline stand-in.
    static MobileAds& Mobile();
    static ReelAds& Reel();
};

}  // namespace qw
