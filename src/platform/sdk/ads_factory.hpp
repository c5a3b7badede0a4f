#pragma once
// Picks the ad provider named in the configuration: the local house ads, or none at all.
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdk/house_ads_options.hpp"
#include "platform/sdk/mobile_ads.hpp"
#include "platform/sdk/reel_ads.hpp"

namespace qw {

class HouseAds;

struct AdsSettings {
    std::string provider = "local";  // "local" or "none"
    HouseAdsOptions local;
};

struct AdProviders {
    std::unique_ptr<HouseAds> house;  // the local provider, when it is the one chosen
    MobileAds* mobile = nullptr;      // nullptr: the offline stand-in answers
    ReelAds* reel = nullptr;
};

bool IsKnownAdsProvider(std::string_view provider);

// Throws std::runtime_error naming a provider it does not know.
AdProviders CreateAds(const AdsSettings& settings);

}  // namespace qw
