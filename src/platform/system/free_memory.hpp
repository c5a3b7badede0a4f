#pragma once

namespace qw {

// Hands the heap's free pages back to the system. Launch and scene building free far more than
// steady play ever uses again (synthesis buffers, parsed files, rasterisation scratch), and the
// allocator otherwise keeps those pages resident for the rest of the run.
void ReturnFreeMemory();

}  // namespace qw
