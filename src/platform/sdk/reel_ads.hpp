#pragma once
// The reel video ad SDK as the game calls it: initialised once with the game's id, it reports to
// its listeners when a placement is ready, and plays a placement on request.
//
// Callbacks never run inside the call that causes them: the provider delivers them from Pump(),
// which the main loop calls once per frame.
#include <string_view>

namespace qw {

enum class ReelShowResult { Failed, Skipped, Completed };

class ReelAdsListener {
  public:
    virtual ~ReelAdsListener() = default;
    virtual void OnReelAdsReady(std::string_view placementId) = 0;
    virtual void OnReelAdsDidFinish(std::string_view placementId, ReelShowResult result) = 0;
    virtual void OnReelAdsDidError(std::string_view message) = 0;
    virtual void OnReelAdsDidStart(std::string_view placementId) = 0;
};

class ReelAds {
  public:
    virtual ~ReelAds() = default;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    // A listener must be removed before it is destroyed. Adding one twice adds it once.
    virtual void AddListener(ReelAdsListener& listener) = 0;
    virtual void RemoveListener(ReelAdsListener& listener) = 0;
    virtual bool IsReady(std::string_view placementId) const = 0;
    virtual void Show(std::string_view placementId) = 0;
    virtual void Pump() = 0;
};

}  // namespace qw
