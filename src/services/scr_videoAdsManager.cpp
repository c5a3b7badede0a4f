#include "services/scr_videoAdsManager.hpp"

#include "platform/core/component_registration.hpp"
#include "shared/instance.hpp"

scr_videoAdsManager* scr_videoAdsManager::instance() {
    return qw::InstanceOf<scr_videoAdsManager>();
}

QW_COMPONENT(scr_videoAdsManager) {
    type.QW_FIELD(videoAdBox).QW_FIELD(shownVideoButton).QW_METHOD(CheckForAvailableVideos)
        .QW_METHOD(ShowAd)
        .QW_METHOD(ResetShownVideoButton);
}

void scr_videoAdsManager::CheckForAvailableVideos() {}

void scr_videoAdsManager::ShowAd() {}
