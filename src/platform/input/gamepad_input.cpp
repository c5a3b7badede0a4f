/*
 * Keeps pads in a fixed set of slots and boils their left sticks and d-pads down to one steering
 * value. Handle fills the slots from SDL events, matched by joystick instance id, and Horizontal
 * reads them back. A slot with a negative id is free; one with an id but no controller belongs to
 * a pad known from its events alone. Assigning a fresh Pad both frees a slot and closes its
 * controller.
 */
#include "platform/input/gamepad_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/system/log.hpp"

namespace qw {

float StickAxis(std::int16_t raw, float deadZone) {
    // -32768 has no positive twin; both ends read full travel.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float magnitude = std::fabs(v);
    if (magnitude <= deadZone) return 0;
    // Rescaled so the value rises from 0 at the edge of the dead zone instead of jumping: with a
    // dead zone of 0.2, a push of -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and copysign makes it -0.5.
    return std::copysign((magnitude - deadZone) / (1.0f - deadZone), v);
}

void GamepadInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which);  // here a device index, not an instance id
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (Pad* pad = Find(event.cdevice.which)) {
                Debug::Log("Gamepad disconnected");
                *pad = Pad{};
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                if (Pad* pad = FindOrAdd(event.caxis.which)) pad->stickX = StickAxis(event.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) {
                if (Pad* pad = FindOrAdd(event.cbutton.which)) pad->left = down;
            } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
                if (Pad* pad = FindOrAdd(event.cbutton.which)) pad->right = down;
            }
            break;
        }
        default:
            break;
    }
}

float GamepadInput::Horizontal() const {
    float best = 0;
    for (const Pad& pad : pads_) {
        if (pad.id < 0) continue;
        // Left and right held together cancel out and leave the stick in charge.
        const float v = pad.left != pad.right ? (pad.right ? 1.0f : -1.0f) : pad.stickX;
        // The comparison is strict, so of two equal and opposite pushes the one in the earlier
        // slot wins.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

int GamepadInput::openCount() const {
    return static_cast<int>(
        std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.controller != nullptr; }));
}

void GamepadInput::CloseAll() {
    for (Pad& pad : pads_) pad = Pad{};
}

GamepadInput::Pad* GamepadInput::Find(SDL_JoystickID id) {
    // Free slots carry the id -1, so without the check on id a lookup of -1 would return a free
    // slot as a match.
    for (Pad& pad : pads_)
        if (pad.id == id && id >= 0) return &pad;
    return nullptr;
}

GamepadInput::Pad* GamepadInput::FindOrAdd(SDL_JoystickID id) {
    if (Pad* pad = Find(id)) return pad;
    for (Pad& pad : pads_)
        if (pad.id < 0) {
            pad.id = id;
            return &pad;
        }
    return nullptr;  // more pads than we follow: the extra ones do not steer
}

void GamepadInput::Open(int deviceIndex) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    SDL_GameController* raw = SDL_GameControllerOpen(deviceIndex);
    if (!raw) {
        Debug::LogError(std::string("Gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // Owned from here on, so the early returns below give the handle back to SDL.
    std::unique_ptr<SDL_GameController, Closer> controller(raw);
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(raw));
    Pad* pad = Find(id);
    if (pad && pad->controller) return;  // already open: SDL reports pads present at start once more
    if (!pad) pad = FindOrAdd(id);
    if (!pad) return;
    pad->controller = std::move(controller);
    const char* name = SDL_GameControllerName(raw);
    Debug::Log(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

}  // namespace qw
