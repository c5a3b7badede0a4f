#pragma once

namespace qw {

// Keeps the display from dimming and locking while the game runs, or hands that back to the
// system: SDL's screen saver switch on the desktop, the page's wake lock in the browser.
void KeepDisplayAwake(bool awake);

}  // namespace qw
