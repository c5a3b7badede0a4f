#pragma once
// The rewarded video offered in the continue dialog: its box shows while a video is loaded and none
// has paid out since the last paid continue.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

class scr_videoAdsManager : public qw::Component {
  public:
    static scr_videoAdsManager* instance();

    qw::Ref<qw::GameObject> videoAdBox;
    // True once a video has paid out; a paid continue clears it.
    bool shownVideoButton = false;

    // Called every frame while the continue dialog is open.
    void CheckForAvailableVideos();
    // For the box's button: shows the loaded video.
    void ShowAd();
    void ResetShownVideoButton() { shownVideoButton = false; }
};
