#pragma once
#include <memory>

#include "app/allocation_count.hpp"
#include "app/command_line.hpp"
#include "app/game_session.hpp"

namespace qw::app {

// Exact 1/30 s frames as fast as the machine allows, then the dump and the report.
int RunHeadlessFrames(const Options& options, GameSession& session, AllocationCounter allocations);

// Real frames paced to the target frame rate until the window closes or the game quits (or
// --frames is reached), then the dump and the report. Takes the session: in the browser the
// frames run after this call has returned.
int RunWindowedFrames(const Options& options, std::unique_ptr<GameSession> session,
                      AllocationCounter allocations);

}  // namespace qw::app
