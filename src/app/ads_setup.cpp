/*
 * Ties the ad providers to one engine session. The constructor makes them from the settings, adds
 * the pump and binds them in ActiveAds; AddScreen is a separate call because the screen's place
 * among the engine's systems matters. Describe reads the house ads' state.
 */
#include "app/ads_setup.hpp"

#include "platform/engine/engine.hpp"
#include "platform/render/view_area.hpp"
#include "platform/sdk/active_ads.hpp"
#include "platform/sdk/ads_pump.hpp"
#include "platform/sdk/house_ads.hpp"
#include "platform/sdk/house_ads_screen.hpp"
#include "platform/system/log.hpp"

namespace qw::app {

AdsSession::AdsSession(Engine& engine, const AdsSettings& settings) : providers_(CreateAds(settings)) {
    engine.AddSystem(std::make_unique<AdsPump>());
    ActiveAds::Bind(providers_.mobile, providers_.reel);
    if (!providers_.mobile) Debug::Log("ads: provider " + settings.provider + ": no ad will load");
}

AdsSession::~AdsSession() {
    // Unbinds only its own provider, so that one bound since by another session stays.
    if (ActiveAds::BoundMobile() == providers_.mobile) ActiveAds::Bind(nullptr, nullptr);
}

void AdsSession::AddScreen(Engine& engine) {
    if (providers_.house) engine.AddSystem(std::make_unique<HouseAdsScreen>(*providers_.house));
}

nlohmann::json AdsSession::Describe() const {
    nlohmann::json j = nlohmann::json::object();
    const HouseAds* house = providers_.house.get();
    j["placard"] = nullptr;
    j["banner"] = house && house->VisibleBanner().has_value();
    // The placard may be dereferenced only past this check; without one, secondsLeft and closeAt
    // are left out and placard stays null.
    if (!house || !house->PlacardUp()) return j;
    const Placard& p = *house->placard();
    const Rect close = HouseAdsLayout::Within(ViewArea::Main().clear).close;
    j["placard"] = PlacardKindName(p.kind);
    j["secondsLeft"] = p.secondsLeft;
    // Where a scripted touch presses the close control, in screen pixels from the bottom left.
    j["closeAt"] = nlohmann::json::array({close.center().x, close.center().y});
    return j;
}

}  // namespace qw::app
