/*
 * Keeps the two raw provider pointers and returns a reference whether or not one is bound, so
 * callers of Mobile and Reel need no null check. Each network falls back on its own.
 */
#include "platform/sdk/active_ads.hpp"

#include "platform/sdk/offline_ads.hpp"

namespace qw {

namespace {

MobileAds* gMobile = nullptr;
ReelAds* gReel = nullptr;

// Built on the first call that finds nothing bound.
OfflineMobileAds& OfflineMobile() {
    static OfflineMobileAds offline;
    return offline;
}

OfflineReelAds& OfflineReel() {
    static OfflineReelAds offline;
    return offline;
}

}  // namespace

void ActiveAds::Bind(MobileAds* mobile, ReelAds* reel) {
    gMobile = mobile;
    gReel = reel;
}

MobileAds* ActiveAds::BoundMobile() {
    return gMobile;
}

ReelAds* ActiveAds::BoundReel() {
    return gReel;
}

MobileAds& ActiveAds::Mobile() {
    return gMobile ? *gMobile : OfflineMobile();
}

ReelAds& ActiveAds::Reel() {
    return gReel ? *gReel : OfflineReel();
}

}  // namespace qw
