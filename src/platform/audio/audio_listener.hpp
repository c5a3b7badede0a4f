#pragma once
#include "platform/core/component.hpp"

namespace qw {

// The ears of the scene. Only its master volume matters in a flat game: every sound is heard
// the same wherever it plays.
class AudioListener : public Component {
  public:
    // 0 silent to 1 full, for the whole process; scene loads keep it.
    static inline float volume = 1.0f;
};

}  // namespace qw
