#pragma once

namespace qw {

// The player's two volumes, 0 to 1: tunes (clips that loop seamlessly) and every other sound.
// They scale each source's own volume; the master volume stays the game's.
struct AudioMix {
    static inline float music = 1;
    static inline float sounds = 1;
};

}  // namespace qw
