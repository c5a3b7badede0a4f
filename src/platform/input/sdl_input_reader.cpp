/*
 * Starts the frame's input state and feeds it from SDL's event queue. BeginFrame clears the old
 * edges, delivers the held pointer releases, then passes each queued event to Handle, which routes
 * it by type to the keyboard, pointer, gamepad or application code. The tilt is read once after
 * the queue is empty. The constructor records which SDL subsystems it started, and the destructor
 * stops just those.
 */
#include "platform/input/sdl_input_reader.hpp"

#include <SDL.h>

#include <string>

#include "platform/input/app_events.hpp"
#include "platform/input/gamepad_buttons.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/system/log.hpp"

namespace qw {

namespace {

// Returns the flag only on success, so subsystems_ holds nothing that failed to start. A failure
// is logged and the game runs on without that device.
Uint32 Start(Uint32 subsystem, const char* what) {
    if (SDL_InitSubSystem(subsystem) == 0) return subsystem;
    Debug::LogError(std::string("No ") + what + ": " + SDL_GetError());
    return 0;
}

}  // namespace

SdlInputReader::SdlInputReader(InputReaderOptions options, InputReaderHooks hooks)
    : options_(options), hooks_(std::move(hooks)) {
    if (options_.headless) return;
    subsystems_ |= Start(SDL_INIT_EVENTS, "event queue");
    // Pads already plugged in arrive as "added" events on the first frame.
    if (options_.gamepads) subsystems_ |= Start(SDL_INIT_GAMECONTROLLER, "gamepads");
    if (options_.accelerometer) {
        subsystems_ |= Start(SDL_INIT_SENSOR, "sensors");
        accelerometer_.Open();
    }
}

SdlInputReader::~SdlInputReader() {
    // SDL frees what is still open when its subsystem stops; close ours first.
    gamepads_.CloseAll();
    accelerometer_.Close();
    // SDL counts the starts of each subsystem, so this gives back the reader's own share and
    // leaves one that other code also started running.
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

void SdlInputReader::BeginFrame(Engine& engine) {
    InputState& state = Input::state();
    // These two steps come before the headless check because scripted input needs its edges
    // cleared and its held releases delivered too.
    state.BeginFrame();
    pointer_.BeginFrame(state);
    if (options_.headless || SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) Handle(event, &engine);
    // Without a new reading the last tilt stands.
    if (const std::optional<Vector3> tilt = accelerometer_.Read()) state.steering.tilt = *tilt;
}

void SdlInputReader::Handle(const SDL_Event& event, Engine* engine) {
    InputState& state = Input::state();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ApplyKeyEvent(state, event.key);
            // Auto-repeat is filtered out, so holding F11 toggles once instead of flickering
            // between the modes.
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11 &&
                hooks_.toggleFullscreen)
                hooks_.toggleFullscreen();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            pointer_.Handle(state, event, Screen::state());
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            gamepads_.Handle(event);
            // Read back after every gamepad event, including a pad's removal, so the steering
            // follows what the remaining pads report.
            state.steering.stick = gamepads_.Horizontal();
            if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP)
                ApplyGamepadButton(state, event.cbutton);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Fingers on the glass when the game is sent away never come up.
            pointer_.CancelAll(state);
            // Comes after CancelAll, so whatever reacts to the event already finds the touches
            // canceled and the mouse button up.
            HandleApplicationEvent(event, engine);
            break;
        case SDL_WINDOWEVENT:
            HandleApplicationEvent(event, engine);
            if (hooks_.windowEvent) hooks_.windowEvent(event.window);
            break;
        default:
            HandleApplicationEvent(event, engine);
            break;
    }
}

}  // namespace qw
