#pragma once
#include "platform/engine/engine_system.hpp"

namespace qw {

struct TypeInfo;

// Steps every active animator and particle system once a frame on game time, after the
// frame's LateUpdate and before its destroys, in creation order. A time scale of 0 freezes them.
class EffectsStepper : public EngineSystem {
  public:
    EffectsStepper();
    void LateFrame(Engine& engine) override;

    // Adds the stepper to an engine (the effects types must be registered).
    static void Install(Engine& engine);

  private:
    const TypeInfo* animator_;
    const TypeInfo* particles_;
};

}  // namespace qw
