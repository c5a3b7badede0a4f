#pragma once

namespace qw {

// A short buzz of the device, where it has a motor that the system lets the game use (a phone's
// browser); nothing elsewhere.
void Vibrate(int milliseconds);

}  // namespace qw
