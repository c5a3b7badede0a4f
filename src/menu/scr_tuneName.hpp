#pragma once
#include <string>
#include <vector>

#include "menu/scr_selectAudioClip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

// The name of the tune the menu's music arrows have chosen, on the label of its own object.
class scr_tuneName : public qw::Component {
  public:
    qw::Ref<scr_selectAudioClip> selector;
    std::vector<std::string> names;  // one per clip of the selector, in its order

    void Update() override;

  private:
    int shown_ = -1;
};
