#pragma once
// What one fuzz input may cost. libFuzzer gives up on an input after -timeout seconds, and the
// sanitizer and coverage build on the slowest machine we run it on is many times slower than a
// release build, so each target bounds its own work whatever the input asks for: the bytes it parses,
// the objects a scene expands to, the samples a clip renders.
#include <cstddef>

#include "platform/audio/synth_parse.hpp"

namespace qw::fuzz {

// Longer inputs are not read; scripts/fuzz passes the same -max_len, this holds for seeds and
// replays too.
inline constexpr std::size_t kMaxInputBytes = 64 * 1024;
// Objects one scene or prefab input may expand to; the game's largest prefab has far more, and a
// seed past this stops at the check that counts them.
inline constexpr std::size_t kMaxSceneObjects = 200;
// Seconds one clip may render.
inline constexpr float kMaxClipSeconds = 2.0f;
// Samples one clip may render over all of its layers and notes, each counted once per partial.
inline constexpr double kMaxVoiceSamples = 2.0e6;

// The clip cut to the bounds above: at most kMaxClipSeconds long, and of its layers (a sound) or
// notes (a tune) only those, in order, that end within that time and keep the total within
// kMaxVoiceSamples. A clip within both comes back unchanged.
ClipDefinition Bounded(ClipDefinition clip);

}  // namespace qw::fuzz
