#pragma once
#include "platform/automation/script.hpp"
#include "platform/engine/engine_system.hpp"

namespace qw {

// Plays a script's steps at the start of their frames, after the devices have been read, so a
// scripted press is seen by that frame's behaviours.
class ScriptSystem : public EngineSystem {
  public:
    ScriptSystem(Script script, ScriptHooks hooks) : script_(std::move(script)), hooks_(std::move(hooks)) {}
    void BeginFrame(Engine& engine) override;

  private:
    Script script_;
    ScriptHooks hooks_;
};

}  // namespace qw
