#pragma once
// Gives the local provider's screens this frame's input before the interface and the game see it.
// Added after every writer of input (devices, scripts) and before the interface.
#include "platform/engine/engine_system.hpp"

namespace qw {

class LocalGameServicesOverlay;

class LocalGameServicesInputGate final : public EngineSystem {
  public:
    explicit LocalGameServicesInputGate(LocalGameServicesOverlay& overlay) : overlay_(overlay) {}
    void BeginFrame(Engine& engine) override;

  private:
    LocalGameServicesOverlay& overlay_;
};

}  // namespace qw
