#pragma once
// The game's ad accounts and how the ads behave, from the "ads" section of
// assets/config/services.json, which Load reads once at start-up. Without the section the house
// ads run with their defaults.
#include <filesystem>
#include <string>

#include "platform/sdk/ads_factory.hpp"

struct AdConfig {
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedVideoUnitId;
    std::string reelGameId;
    bool testMode = false;
    qw::AdsSettings ads;

    // Throws qw::ConfigError naming the file and every field that is wrong. A failed load changes
    // nothing.
    static void Load(const std::filesystem::path& file);
    static const AdConfig& Active();
    // For tests: the configuration the ad components read.
    static void SetActive(AdConfig config);
};
