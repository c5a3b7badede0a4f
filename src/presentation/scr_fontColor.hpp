#pragma once
#include "platform/core/component.hpp"

// Colours its renderer's material; on a world label that is the colour of the words.
class scr_fontColor : public qw::Component {
  public:
    qw::Color xrwma = qw::Color::white();

    void Start() override;
};
