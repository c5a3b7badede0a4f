#pragma once
// How the local house-ads provider behaves: how long its ads take to load and to play, what its
// network says a video pays, and which placements are switched off or made to fail.
#include <string>

namespace qw {

struct HouseAdSwitches {
    bool off = false;   // never loads; one log line says so
    bool fail = false;  // loading (or, for reel videos, playing) fails; one log line says so
};

struct HouseAdsOptions {
    double loadDelaySeconds = 2;
    double videoSeconds = 5;         // a video's countdown; closed before the end it is skipped
    double interstitialSeconds = 3;  // the interstitial's countdown
    HouseAdSwitches banner;
    HouseAdSwitches interstitial;
    HouseAdSwitches rewardedVideo;
    HouseAdSwitches reelVideo;
    // What the network reports for a watched video; the game decides what it really pays.
    std::string rewardType = "coins";
    double rewardAmount = 10;
    // The reel video placement the network knows.
    std::string reelPlacement = "video";
    // The house ad's own words, on the placard and the banner strip.
    std::string headline = "House ad";
    std::string message = "Thanks for watching.";
    std::string bannerText = "House ad";
};

}  // namespace qw
