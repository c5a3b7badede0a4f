/*
 * Fakes two ad SDKs whose events are queued as closures and run by Pump. The mobile fake gives
 * ownership of each banner and interstitial to the caller and keeps plain pointers to them. Both
 * sides clear their links on destruction, so either may go first. The reel fake passes each event
 * to the listeners registered at the time of delivery.
 */
#include "support/fake_ads.hpp"

#include <algorithm>
#include <utility>

namespace qw {

namespace {

void Deliver(std::vector<std::function<void()>>& queued) {
    // What a handler queues waits for the next pump.
    std::vector<std::function<void()>> now;
    // The swap also keeps the loop valid: a handler that pushes to the queue cannot reallocate the
    // vector being walked.
    now.swap(queued);
    for (auto& call : now) call();
}

}  // namespace

// Ads that outlive this object lose their back pointer, so their destructors do not write into its
// freed lists. Null entries are ads already gone.
FakeMobileAds::~FakeMobileAds() {
    for (FakeBanner* b : banners)
        if (b) b->owner = nullptr;
    for (FakeInterstitial* i : interstitials)
        if (i) i->owner = nullptr;
}

std::unique_ptr<BannerView> FakeMobileAds::CreateBanner(std::string_view adUnitId, AdSize,
                                                        AdPosition position) {
    auto banner = std::make_unique<FakeBanner>();
    banner->owner = this;
    banners.push_back(banner.get());
    bannerUnits.emplace_back(adUnitId);
    bannerPositions.push_back(position);
    return banner;
}

std::unique_ptr<InterstitialAd> FakeMobileAds::CreateInterstitial(std::string_view adUnitId) {
    auto interstitial = std::make_unique<FakeInterstitial>();
    interstitial->owner = this;
    interstitials.push_back(interstitial.get());
    interstitialUnits.emplace_back(adUnitId);
    return interstitial;
}

void FakeMobileAds::Pump() {
    Deliver(queued);
}

void FakeMobileAds::LoadBanner(std::size_t index) {
    queued.push_back([this, index] {
        // The banner is looked up at delivery. One destroyed in the meantime is null and gets no
        // event, while an index never created makes at() throw out of Pump.
        if (FakeBanner* b = banners.at(index)) b->OnAdLoaded.Raise(*b, AdEventArgs{});
    });
}

void FakeMobileAds::Reward(double amount, std::string type) {
    queued.push_back([this, amount, type = std::move(type)] {
        video.OnAdRewarded.Raise(video, AdReward{type, amount});
    });
}

void FakeMobileAds::Close() {
    queued.push_back([this] { video.OnAdClosed.Raise(video, AdEventArgs{}); });
}

// The slot is set to null, not erased, so the other indices hold: after the first of three banners
// goes, the third is still at 2.
FakeBanner::~FakeBanner() {
    if (owner)
        std::replace(owner->banners.begin(), owner->banners.end(), this, static_cast<FakeBanner*>(nullptr));
}

FakeInterstitial::~FakeInterstitial() {
    if (owner)
        std::replace(owner->interstitials.begin(), owner->interstitials.end(), this,
                     static_cast<FakeInterstitial*>(nullptr));
}

void FakeReelAds::AddListener(ReelAdsListener& listener) {
    // A listener added twice is kept once, so one event does not reach it twice.
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end())
        listeners.push_back(&listener);
}

void FakeReelAds::RemoveListener(ReelAdsListener& listener) {
    std::erase(listeners, &listener);
}

void FakeReelAds::Pump() {
    Deliver(queued);
}

void FakeReelAds::ToAll(std::function<void(ReelAdsListener&)> call) {
    queued.push_back([this, call = std::move(call)] {
        // Walks a copy because a listener may add or remove others during its call. The search
        // skips one removed earlier in the same event, whose pointer may no longer be valid.
        const std::vector<ReelAdsListener*> now = listeners;
        for (ReelAdsListener* l : now)
            if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) call(*l);
    });
}

void FakeReelAds::Ready() {
    // Queued ahead of the event, so IsReady already answers true when a listener hears that the
    // ads are ready.
    queued.push_back([this] { ready = true; });
    ToAll([this](ReelAdsListener& l) { l.OnReelAdsReady(placement); });
}

void FakeReelAds::Finish(ReelShowResult result) {
    ToAll([this, result](ReelAdsListener& l) { l.OnReelAdsDidFinish(placement, result); });
}

void FakeReelAds::Error(std::string message) {
    ToAll([message = std::move(message)](ReelAdsListener& l) { l.OnReelAdsDidError(message); });
}

void FakeReelAds::Started() {
    ToAll([this](ReelAdsListener& l) { l.OnReelAdsDidStart(placement); });
}

}  // namespace qw
