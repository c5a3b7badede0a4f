/*
 * Turns SDL's screen saver off or on; the latest call wins, without counting.
 */
#include <SDL.h>

#include "platform/system/display_awake.hpp"

namespace qw {

void KeepDisplayAwake(bool awake) {
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace qw
