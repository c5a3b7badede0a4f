#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/renderer.hpp"

// The best height of earlier runs, drawn as a line across the world; it bursts when the bunny
// climbs past it.
class scr_scoreLine : public qw::Component {
  public:
    qw::Ref<qw::GameObject> prtcl_highscore;
    qw::Ref<qw::GameObject> lbl_highscore;
    qw::Ref<qw::Renderer> myRenderer;

    void Start() override;
    void Update() override;
};
