#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

// The best height, written once when its label first shows, with a marker when this run set it.
class scr_hiScoreDisplay : public qw::Component {
  public:
    qw::Ref<qw::Text> hiScoreText;
    qw::Ref<qw::GameObject> newHiscore;

    void Start() override;
};
