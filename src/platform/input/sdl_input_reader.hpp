#pragma once
// Reads the devices once a frame: it starts the frame's input state and drains SDL's event
// queue, so it is the one place that pumps events. Keys, mouse and touches, gamepads and the
// accelerometer go to the input state; quit, focus and window changes to the application and
// screen facades; F11 to the window owner. Add it before the script runner, so that a script's
// input lands on top of the devices' in the same frame.
#include <SDL_events.h>

#include <functional>

#include "platform/engine/engine_system.hpp"
#include "platform/input/accelerometer.hpp"
#include "platform/input/gamepad_input.hpp"
#include "platform/input/pointer_input.hpp"

namespace qw {

struct InputReaderOptions {
    // No SDL at all: the frame is started and the input comes from scripts and tests alone.
    bool headless = false;
    bool gamepads = true;       // starts the game-controller subsystem
    bool accelerometer = true;  // starts the sensor subsystem
};

struct InputReaderHooks {
    std::function<void()> toggleFullscreen;  // F11
    // Every window event, after the screen facade has seen it (resizes, exposure).
    std::function<void(const SDL_WindowEvent&)> windowEvent;
};

class SdlInputReader : public EngineSystem {
  public:
    explicit SdlInputReader(InputReaderOptions options = {}, InputReaderHooks hooks = {});
    ~SdlInputReader() override;
    SdlInputReader(const SdlInputReader&) = delete;
    SdlInputReader& operator=(const SdlInputReader&) = delete;

    void BeginFrame(Engine& engine) override;
    // One event, as BeginFrame handles each it drains.
    void Handle(const SDL_Event& event, Engine* engine);

    int gamepadCount() const { return gamepads_.openCount(); }
    bool hasAccelerometer() const { return accelerometer_.present(); }

  private:
    InputReaderOptions options_;
    InputReaderHooks hooks_;
    Uint32 subsystems_ = 0;  // what this reader started and must stop
    PointerInput pointer_;
    GamepadInput gamepads_;
    Accelerometer accelerometer_;
};

}  // namespace qw
