#pragma once
// The ad provider used by default: house ads of the game's own. Every ad loads after the
// configured delay; a shown banner is a strip at its screen edge; the interstitial and the videos
// put up a full-screen placard with a countdown and a close control, which HouseAdsScreen draws
// and answers. A video closed after its countdown has been watched, one closed early skipped.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/house_ads_options.hpp"
#include "platform/sdk/inline_function.hpp"
#include "platform/sdk/mobile_ads.hpp"
#include "platform/sdk/reel_ads.hpp"

namespace qw {

class HouseBanner;
class HouseInterstitial;

enum class PlacardKind { Interstitial, RewardedVideo, ReelVideo };

struct Placard {
    PlacardKind kind = PlacardKind::Interstitial;
    double seconds = 0;      // the whole countdown
    double secondsLeft = 0;  // 0 once it has run out
    bool watched() const { return secondsLeft <= 0; }
};

const char* PlacardKindName(PlacardKind kind);

class HouseAds final : public MobileAds, public ReelAds {
  public:
    explicit HouseAds(HouseAdsOptions options = {});
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    // Banner, interstitial and rewarded video.
    std::unique_ptr<BannerView> CreateBanner(std::string_view adUnitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;

    // Reel videos.
    void Initialize(std::string_view gameId, bool testMode) override;
    void AddListener(ReelAdsListener& listener) override;
    void RemoveListener(ReelAdsListener& listener) override;
    bool IsReady(std::string_view placementId) const override;
    void Show(std::string_view placementId) override;

    // Advances the clock by the last frame's real time, then delivers what is due.
    void Pump() override;
    // The same with a given length of time (tests, and Pump).
    void Tick(double seconds);

    // The house ads when they are the bound banner provider, else nullptr: lets the engine's own
    // code (automation, a bot) ask whether a placard is up and close it.
    static HouseAds* Bound();

    // For the screen: the placard up, if any, and the banner strip.
    const std::optional<Placard>& placard() const { return placard_; }
    bool PlacardUp() const { return placard_.has_value(); }
    // The position of a loaded and shown banner, if one is.
    std::optional<AdPosition> VisibleBanner() const;
    // The close control, or Escape: takes the placard down and reports how it ended.
    void ClosePlacard();

    const HouseAdsOptions& options() const { return options_; }
    bool testMode() const { return testMode_; }

  private:
    friend class HouseBanner;
    friend class HouseInterstitial;
    class Video;

    enum class What {
        BannerLoaded,
        InterstitialLoaded,
        VideoLoaded,
        ReelReady,
        ReelStarted,
        ReelFinished,
        Rewarded,
        Closed,
        ReelError
    };
    struct Due {
        What what;
        int target = 0;  // the banner's or interstitial's id
        double at = 0;
        ReelShowResult result = ReelShowResult::Failed;
        const char* message = "";
    };

    void Schedule(What what, int target = 0, double delay = 0, ReelShowResult result = ReelShowResult::Failed,
                  const char* message = "");
    void Deliver(const Due& due);
    void ToListeners(const Due& due);
    // True when the placement may load; logs once why not.
    bool Loads(const HouseAdSwitches& switches, bool& warned, const char* placement);
    void Open(PlacardKind kind);

    HouseAdsOptions options_;
    double now_ = 0;
    std::vector<Due> due_;
    std::vector<Due> delivering_;
    std::vector<HouseBanner*> banners_;
    std::vector<HouseInterstitial*> interstitials_;
    std::vector<ReelAdsListener*> listeners_;
    std::vector<ReelAdsListener*> calling_;
    std::unique_ptr<Video> video_;
    std::optional<Placard> placard_;
    int nextId_ = 1;
    bool pumping_ = false;
    bool reelReady_ = false;
    bool reelLoading_ = false;
    bool testMode_ = false;
    bool warnedBanner_ = false, warnedInterstitial_ = false, warnedVideo_ = false, warnedReel_ = false;
};

}  // namespace qw
