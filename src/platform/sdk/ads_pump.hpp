#pragma once
// Delivers the ad SDKs' events at the start of every frame, on the main loop, before any
// behaviour runs: a handler may change game state the frame's hooks then read.
#include "platform/engine/engine_system.hpp"

namespace qw {

class AdsPump final : public EngineSystem {
  public:
    void BeginFrame(Engine& engine) override;
};

}  // namespace qw
