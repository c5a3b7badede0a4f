#pragma once
// The whale of a paid continue: holds the bunny on its back at the water's surface, then blows its
// fountain and hands the run back with a stronger first hop. It stays active in the run scene and
// acts only while the mode is whale.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

class scr_whale : public qw::Component {
  public:
    static scr_whale* instance();

    static constexpr float kHoldSeconds = 1.5f;
    static constexpr float kLaunchBonus = 80;

    qw::Ref<qw::GameObject> prtcl_fountain;
    qw::Ref<qw::GameObject> bunnyPlacer;
    qw::Ref<qw::GameObject> waterSurface;

    void Start() override;
    void Update() override;

    qw::Routine Wait();
};
