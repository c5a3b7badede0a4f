#pragma once
// Gamepads through SDL's game-controller layer, which maps every known pad to one layout. Pads
// are opened as they are plugged in and closed as they go; the left stick and the d-pad of
// whichever pad is pushed furthest steer.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <cstdint>
#include <memory>

namespace qw {

// Sticks rest a little off centre; inside this much of the travel they read 0.
inline constexpr float kStickDeadZone = 0.2f;

// A raw stick reading to -1..1, 0 inside the dead zone and rising from there to full travel.
float StickAxis(std::int16_t raw, float deadZone = kStickDeadZone);

class GamepadInput {
  public:
    GamepadInput() = default;
    ~GamepadInput() { CloseAll(); }
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Device added and removed, axis and button events; others are ignored. Events of a pad that
    // was never opened still count, so a pad can be simulated with events alone.
    void Handle(const SDL_Event& event);
    // The d-pad wins over the stick on one pad; across pads the strongest push wins.
    float Horizontal() const;
    int openCount() const;
    // Before the game-controller subsystem is shut down.
    void CloseAll();

  private:
    struct Closer {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    struct Pad {
        SDL_JoystickID id = -1;
        std::unique_ptr<SDL_GameController, Closer> controller;
        float stickX = 0;
        bool left = false, right = false;
    };
    static constexpr int kMaxPads = 4;
    std::array<Pad, kMaxPads> pads_;

    Pad* Find(SDL_JoystickID id);
    Pad* FindOrAdd(SDL_JoystickID id);
    void Open(int deviceIndex);
};

}  // namespace qw
