/*
 * Runs the background work that is due as each frame begins.
 */
#include "platform/engine/background_work_pump.hpp"

#include "platform/system/background_work.hpp"

namespace qw {

void BackgroundWorkPump::BeginFrame(Engine&) {
    BackgroundWork::RunDue();
}

}  // namespace qw
