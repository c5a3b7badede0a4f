#pragma once
#include "platform/core/ref.hpp"
#include "platform/engine/engine_system.hpp"

class scr_rescueMe;
namespace qw {
class World;
}

// --autoplay-continue pay|decline: answers the continue dialog through its buttons, after a short
// look at it as a player would. pay: Yes when the balance covers the price; otherwise the rewarded
// video when the dialog offers it (closing its placard once the countdown has run), then Yes;
// otherwise No. decline: No. Any ad placard up while it plays is closed after its countdown.
class AutoplayContinue : public qw::EngineSystem {
  public:
    explicit AutoplayContinue(bool pay) : pay_(pay) {}

    void BeginFrame(qw::Engine& engine) override;
    void SceneLoaded(qw::Engine& engine) override;

  private:
    bool pay_;
    long framesOpen_ = 0;
    long framesWatching_ = 0;
    bool watching_ = false;
    qw::Ref<scr_rescueMe> dialog_;  // the scene's one dialog, found once

    scr_rescueMe* Dialog(qw::World& world);
    void Answer();
    static bool PlacardInTheWay();
};
