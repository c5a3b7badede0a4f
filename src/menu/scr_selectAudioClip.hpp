#pragma once
// Steps the object's sound source through a list of clips, one button each way; it stops at
// either end and leaves playing to the source.
#include <vector>

#include "platform/audio/clip_asset.hpp"
#include "platform/core/component.hpp"

class scr_selectAudioClip : public qw::Component {
  public:
    std::vector<qw::AudioClipAsset> ixos;

    void NextClip();
    void PreviousClip();
    int Current() const { return currentClip; }

  private:
    QW_REFLECTED;
    int currentClip = 0;

    void Select();
};
