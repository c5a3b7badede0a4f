#pragma once

namespace qw {

// Whether the system asks applications for less motion: the browser's prefers-reduced-motion. The
// desktop offers no such preference to us, so there it is false.
bool SystemPrefersReducedMotion();

}  // namespace qw
