/*
 * Simulates an ad network inside the process, driven by its own clock. Loading, showing and
 * closing put timed entries into one list; Tick advances the clock and takes out what is due, and
 * Deliver turns each entry into a state change, a callback or both. Banners and interstitials
 * belong to the caller, so the provider holds bare pointers that the objects add on construction
 * and remove on destruction, while entries refer to them by id. Interstitials, rewarded videos and
 * reel videos share a single placard slot, so one at most is up.
 */
#include "platform/sdk/house_ads.hpp"

#include <algorithm>
#include <string>

#include "platform/core/time.hpp"
#include "platform/sdk/active_ads.hpp"
#include "platform/sdk/sdk_log.hpp"

namespace qw {

const char* PlacardKindName(PlacardKind kind) {
    switch (kind) {
        case PlacardKind::Interstitial:
            return "interstitial";
        case PlacardKind::RewardedVideo:
            return "rewardedVideo";
        case PlacardKind::ReelVideo:
            return "reelVideo";
    }
    return "";
}

class HouseBanner final : public BannerView {
  public:
    HouseBanner(HouseAds& owner, int id, AdPosition position) : owner_(&owner), id_(id), position_(position) {
        owner_->banners_.push_back(this);
    }
    ~HouseBanner() override { Destroy(); }

    void LoadAd(const AdRequest&) override {
        // Repeated requests are dropped while a load is under way or done, so a banner has at most
        // one load entry waiting.
        if (!owner_ || loading_ || loaded_) return;
        if (!owner_->Loads(owner_->options_.banner, owner_->warnedBanner_, "banner")) return;
        loading_ = true;
        owner_->Schedule(HouseAds::What::BannerLoaded, id_, owner_->options_.loadDelaySeconds);
    }
    void Show() override { shown_ = true; }
    void Hide() override { shown_ = false; }
    void Destroy() override {
        // The null owner marks a destroyed banner. The destructor comes through here too, so a
        // second call must do nothing.
        if (!owner_) return;
        std::erase(owner_->banners_, this);
        owner_ = nullptr;
        shown_ = loaded_ = loading_ = false;
    }

    int id() const { return id_; }
    // Show may come before the load is done: the wish is kept, and the strip appears once both
    // flags are set.
    bool visible() const { return owner_ && loaded_ && shown_; }
    AdPosition position() const { return position_; }
    void Loaded() {
        // The flags change before the event is raised, so a handler already sees the banner as
        // loaded.
        loading_ = false;
        loaded_ = true;
        OnAdLoaded.Raise(*this, AdEventArgs{});
    }

  private:
    HouseAds* owner_;
    int id_;
    AdPosition position_;
    bool loading_ = false, loaded_ = false, shown_ = false;
};

class HouseInterstitial final : public InterstitialAd {
  public:
    HouseInterstitial(HouseAds& owner, int id) : owner_(&owner), id_(id) {
        owner_->interstitials_.push_back(this);
    }
    ~HouseInterstitial() override { Destroy(); }

    void LoadAd(const AdRequest&) override {
        if (!owner_ || loading_ || loaded_) return;
        if (!owner_->Loads(owner_->options_.interstitial, owner_->warnedInterstitial_, "interstitial"))
            return;
        loading_ = true;
        owner_->Schedule(HouseAds::What::InterstitialLoaded, id_, owner_->options_.loadDelaySeconds);
    }
    bool IsLoaded() const override { return owner_ && loaded_; }
    void Show() override {
        // With another placard up the call is ignored and the load is kept, so a later Show can
        // still use it.
        if (!IsLoaded() || owner_->PlacardUp()) return;
        loaded_ = false;  // one showing per load
        owner_->Open(PlacardKind::Interstitial);
    }
    void Destroy() override {
        if (!owner_) return;
        std::erase(owner_->interstitials_, this);
        owner_ = nullptr;
        loaded_ = loading_ = false;
    }

    int id() const { return id_; }
    void Loaded() {
        loading_ = false;
        loaded_ = true;
    }

  private:
    HouseAds* owner_;
    int id_;
    bool loading_ = false, loaded_ = false;
};

class HouseAds::Video final : public RewardBasedVideoAd {
  public:
    explicit Video(HouseAds& owner) : owner_(owner) {}
    void LoadAd(const AdRequest&, std::string_view) override {
        if (loading_ || loaded_) return;
        if (!owner_.Loads(owner_.options_.rewardedVideo, owner_.warnedVideo_, "rewarded video")) return;
        loading_ = true;
        // There is one rewarded video per provider, so its entry needs no id; target 0 is ignored
        // on delivery.
        owner_.Schedule(What::VideoLoaded, 0, owner_.options_.loadDelaySeconds);
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_ || owner_.PlacardUp()) return;
        loaded_ = false;
        owner_.Open(PlacardKind::RewardedVideo);
    }
    void Loaded() {
        loading_ = false;
        loaded_ = true;
    }

  private:
    HouseAds& owner_;
    bool loading_ = false, loaded_ = false;
};

HouseAds::HouseAds(HouseAdsOptions options)
    : options_(std::move(options)), video_(std::make_unique<Video>(*this)) {
    // Room for a scene's worth of ads and listeners, so that steady play allocates nothing.
    due_.reserve(32);
    delivering_.reserve(32);
    banners_.reserve(8);
    interstitials_.reserve(8);
    listeners_.reserve(8);
    calling_.reserve(8);
}

// Both loops walk a copy, because Destroy erases the object from the member list.
HouseAds::~HouseAds() {
    // Objects the game failed to let go of must not reach back into a provider that is gone.
    for (HouseBanner* b : std::vector<HouseBanner*>(banners_)) b->Destroy();
    for (HouseInterstitial* i : std::vector<HouseInterstitial*>(interstitials_)) i->Destroy();
}

// Gives nullptr when the bound provider is of another type.
HouseAds* HouseAds::Bound() {
    return dynamic_cast<HouseAds*>(ActiveAds::BoundMobile());
}

std::unique_ptr<BannerView> HouseAds::CreateBanner(std::string_view, AdSize, AdPosition position) {
    // Banners and interstitials draw from one counter, so an id is unique across both kinds.
    return std::make_unique<HouseBanner>(*this, nextId_++, position);
}

std::unique_ptr<InterstitialAd> HouseAds::CreateInterstitial(std::string_view) {
    return std::make_unique<HouseInterstitial>(*this, nextId_++);
}

RewardBasedVideoAd& HouseAds::RewardBasedVideo() {
    return *video_;
}

void HouseAds::Initialize(std::string_view, bool testMode) {
    testMode_ = testMode;
    if (reelLoading_) return;
    // Only the off switch is passed on: for reel videos, fail means that playing fails, which Show
    // handles after a normal load.
    if (!Loads({options_.reelVideo.off, false}, warnedReel_, "reel video")) return;
    reelLoading_ = true;
    Schedule(What::ReelReady, 0, options_.loadDelaySeconds);
}

void HouseAds::AddListener(ReelAdsListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void HouseAds::RemoveListener(ReelAdsListener& listener) {
    std::erase(listeners_, &listener);
}

bool HouseAds::IsReady(std::string_view placementId) const {
    return reelReady_ && placementId == options_.reelPlacement;
}

// Every outcome is scheduled, even with no delay, so no listener runs inside this call. Entries
// due together keep their order: the error reaches listeners before the finish.
void HouseAds::Show(std::string_view placementId) {
    if (!IsReady(placementId)) {
        Schedule(What::ReelError, 0, 0, ReelShowResult::Failed, "placement is not ready");
        Schedule(What::ReelFinished, 0, 0, ReelShowResult::Failed);
        return;
    }
    // Cleared before the checks below, so an attempt that fails or meets another placard uses up
    // the video as well.
    reelReady_ = false;  // the next video needs another initialisation
    if (options_.reelVideo.fail) {
        if (!warnedReel_) {
            warnedReel_ = true;
            LogSdkError("house ads: the reel video failed to play");
        }
        Schedule(What::ReelFinished, 0, 0, ReelShowResult::Failed);
        return;
    }
    if (PlacardUp()) {
        Schedule(What::ReelFinished, 0, 0, ReelShowResult::Failed);
        return;
    }
    Open(PlacardKind::ReelVideo);
    Schedule(What::ReelStarted);
}

std::optional<AdPosition> HouseAds::VisibleBanner() const {
    for (const HouseBanner* b : banners_)
        if (b->visible()) return b->position();
    return std::nullopt;
}

void HouseAds::Open(PlacardKind kind) {
    // A negative length becomes 0, which makes the placard count as watched from the start.
    const double seconds = std::max(
        0.0, kind == PlacardKind::Interstitial ? options_.interstitialSeconds : options_.videoSeconds);
    placard_ = Placard{kind, seconds, seconds};
}

void HouseAds::ClosePlacard() {
    if (!placard_) return;
    // Copied because the reset destroys the placard, and its kind and remaining time still decide
    // what is reported.
    const Placard closed = *placard_;
    placard_.reset();
    switch (closed.kind) {
        case PlacardKind::Interstitial:
            break;
        case PlacardKind::RewardedVideo:
            // The reward is queued ahead of the close, so the game hears of it first. A 5 second
            // video closed with 1.2 seconds left queues only the close.
            if (closed.watched()) Schedule(What::Rewarded);
            Schedule(What::Closed);
            break;
        case PlacardKind::ReelVideo:
            Schedule(What::ReelFinished, 0, 0,
                     closed.watched() ? ReelShowResult::Completed : ReelShowResult::Skipped);
            break;
    }
}

bool HouseAds::Loads(const HouseAdSwitches& switches, bool& warned, const char* placement) {
    // When both switches are set, the log line gives "switched off" as the reason. The warned flag
    // belongs to the caller, one per placement.
    if (!switches.off && !switches.fail) return true;
    if (!warned) {
        warned = true;
        LogSdkError(std::string("house ads: the ") + placement +
                    (switches.off ? " placement is switched off" : " failed to load"));
    }
    return false;
}

void HouseAds::Schedule(What what, int target, double delay, ReelShowResult result, const char* message) {
    // Stores an absolute time: a delay of 2 at clock 10 is due at 12. Only the message pointer is
    // kept, so the text must outlive the entry, as a literal does.
    due_.push_back(Due{what, target, now_ + std::max(0.0, delay), result, message});
}

void HouseAds::Pump() {
    Tick(Time::unscaledDeltaTime());
}

void HouseAds::Tick(double seconds) {
    // A nested call from a handler returns before touching the clock, so a frame's time is not
    // counted twice and the list being walked stays intact.
    if (pumping_) return;
    // A step of zero or less moves no time, but entries already due are still delivered.
    if (seconds > 0) {
        now_ += seconds;
        if (placard_) placard_->secondsLeft = std::max(0.0, placard_->secondsLeft - seconds);
    }
    pumping_ = true;
    // What a handler schedules waits for the next pump, even when it is due at once.
    delivering_.clear();
    // Splits the list in place and keeps its order; kept never passes i, so no unread entry is
    // overwritten. With times 3, 9, 4 at clock 5, entries 3 and 4 are delivered and 9 moves to the
    // front.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < due_.size(); ++i) {
        if (due_[i].at <= now_)
            delivering_.push_back(due_[i]);
        else
            due_[kept++] = due_[i];
    }
    due_.resize(kept);
    for (const Due& due : delivering_) Deliver(due);
    delivering_.clear();
    pumping_ = false;
}

void HouseAds::Deliver(const Due& due) {
    switch (due.what) {
        case What::BannerLoaded:
            // An id that is no longer listed belongs to a destroyed banner, and its entry is
            // dropped silently.
            for (HouseBanner* b : banners_)
                if (b->id() == due.target) {
                    b->Loaded();
                    // The loop must end here: the handler may have created or destroyed banners,
                    // which changes the list being walked.
                    break;
                }
            break;
        case What::InterstitialLoaded:
            for (HouseInterstitial* i : interstitials_)
                if (i->id() == due.target) {
                    i->Loaded();
                    break;
                }
            break;
        case What::VideoLoaded:
            video_->Loaded();
            break;
        case What::Rewarded:
            video_->OnAdRewarded.Raise(*video_, AdReward{options_.rewardType, options_.rewardAmount});
            break;
        case What::Closed:
            video_->OnAdClosed.Raise(*video_, AdEventArgs{});
            break;
        case What::ReelReady:
            // Both flags are settled before listeners hear of it, so one may call Show from its
            // callback.
            reelLoading_ = false;
            reelReady_ = true;
            ToListeners(due);
            break;
        case What::ReelStarted:
        case What::ReelFinished:
        case What::ReelError:
            ToListeners(due);
            break;
    }
}

// Walks a snapshot, so listeners can add or remove themselves during a callback; one added now
// first hears the next event.
void HouseAds::ToListeners(const Due& due) {
    // A listener removed by an earlier one in this round is not called.
    calling_.assign(listeners_.begin(), listeners_.end());
    const std::string_view placement = options_.reelPlacement;
    for (ReelAdsListener* listener : calling_) {
        // Compares pointers only, so a listener that was removed and destroyed in this round is
        // not dereferenced.
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
        switch (due.what) {
            case What::ReelReady:
                listener->OnReelAdsReady(placement);
                break;
            case What::ReelStarted:
                listener->OnReelAdsDidStart(placement);
                break;
            case What::ReelFinished:
                listener->OnReelAdsDidFinish(placement, due.result);
                break;
            case What::ReelError:
                listener->OnReelAdsDidError(due.message);
                break;
            default:
                break;
        }
    }
}

}  // namespace qw
