#include "services/scr_videoAdsManager.hpp"

#include "platform/core/component_registration.hpp"
#include "shared/instance.hpp"

scr_videoAdsManager* scr_videoAdsManager::instance() {
    return qw::InstanceOf<scr_videoAdsManager>();
}

QW_COMPONENT(scr_videoAdsManager) {
    type.QW_FIELD(videoAdBox).QW_FIELD(shownVideoButton).QW_METHOD(CheckForAvailableVideos);
}

void scr_videoAdsManager::CheckForAvailableVideos() {}
