#pragma once
// The state a run starts from that its play depends on, taken just before the run's scene is
// built, and put back at the same moment of a replay.
#include "replay/run_file.hpp"

namespace qw {
class Engine;
}

namespace qw::replay {

// The random source, the control choice, the frame's size, the calendar, the preferences and
// every registered static, as they are now.
RunStart CaptureRunStart(const BuildFingerprint& build, const Engine& engine);
// Puts back what the store and the calendar cannot be seeded with before the session: the random
// source, the control choice and the statics. Throws RunFileError for a static this game refuses.
void RestoreRunStart(const RunStart& start, Engine& engine);

}  // namespace qw::replay
