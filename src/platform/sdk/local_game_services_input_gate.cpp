/*
 * Passes each frame's input state and the main view's clear area to the overlay, which may
 * withhold that input.
 */
#include "platform/sdk/local_game_services_input_gate.hpp"

#include "platform/input/input.hpp"
#include "platform/render/view_area.hpp"
#include "platform/sdk/local_game_services_overlay.hpp"
#include "platform/system/screen.hpp"

namespace qw {

void LocalGameServicesInputGate::BeginFrame(Engine&) {
    overlay_.CaptureInput(Input::state(), ViewArea::Main().clear);
}

}  // namespace qw
