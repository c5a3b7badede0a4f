/*
 * Turns the provider name into ad objects: "local" builds HouseAds, "none" leaves the pointers
 * null, and other names throw.
 */
#include "platform/sdk/ads_factory.hpp"

#include <stdexcept>

#include "platform/sdk/house_ads.hpp"

namespace qw {

bool IsKnownAdsProvider(std::string_view provider) {
    return provider == "local" || provider == "none";
}

AdProviders CreateAds(const AdsSettings& settings) {
    if (!IsKnownAdsProvider(settings.provider))
        throw std::runtime_error("unknown ads provider '" + settings.provider + "'");
    AdProviders providers;
    if (settings.provider == "local") {
        providers.house = std::make_unique<HouseAds>(settings.local);
        // Both pointers refer to the object house owns and are valid only while it lives.
        providers.mobile = providers.house.get();
        providers.reel = providers.house.get();
    }
    return providers;
}

}  // namespace qw
