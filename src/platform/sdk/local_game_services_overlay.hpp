#pragma once
// Answers the local provider's screen requests: writes what the screen would show to the debug log
// and closes it again at once.
#include "platform/engine/engine_system.hpp"

namespace qw {

class LocalGameServices;

class LocalGameServicesOverlay final : public EngineSystem {
  public:
    // The provider must outlive every frame of the engine this is added to.
    explicit LocalGameServicesOverlay(LocalGameServices& services) : services_(services) {}

    void LateFrame(Engine& engine) override;

  private:
    LocalGameServices& services_;
};

}  // namespace qw
