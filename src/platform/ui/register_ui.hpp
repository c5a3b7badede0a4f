#pragma once

namespace qw {

// Registers the canvas, layout and widget types for scene files, bindings and scripts.
void RegisterUiTypes();

}  // namespace qw
