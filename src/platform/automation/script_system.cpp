/*
 * Hands the engine's current frame number to the script each frame.
 */
#include "platform/automation/script_system.hpp"

#include "platform/engine/engine.hpp"

namespace qw {

void ScriptSystem::BeginFrame(Engine& engine) {
    script_.RunFrame(engine.frames(), engine, hooks_);
}

}  // namespace qw
