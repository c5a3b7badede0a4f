#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

// The score label: the bunny's height in whole metres.
class scr_score : public qw::Component {
  public:
    qw::Ref<qw::Text> scoreText;

    void Start() override;
    void Update() override;
};
