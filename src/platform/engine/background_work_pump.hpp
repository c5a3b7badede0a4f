#pragma once
// Gives queued background work its turn at the start of every frame (the browser build's stand-in
// for threads; on the desktop it does nothing).
#include "platform/engine/engine_system.hpp"

namespace qw {

class BackgroundWorkPump final : public EngineSystem {
  public:
    void BeginFrame(Engine& engine) override;
};

}  // namespace qw
