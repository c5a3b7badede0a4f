#pragma once
// The one way a modal screen (the services' panels, the ad placards, any later one) reads the
// pointer. A click is a press that began while the screen was up and its release, however many
// frames apart, both on the same control; a press held from before the screen opened is no click.
// The screen then takes the frame's input from the game, which must not lose the release: the
// device keeps its own memory of what is held.
#include <array>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/input/input.hpp"
#include "platform/render/geometry.hpp"

namespace qw {

class ModalClicks {
  public:
    struct Click {
        Vector2 pressedAt;
        Vector2 releasedAt;
        // Pressed and let go inside the control.
        bool On(const Rect& control) const {
            return control.Contains(pressedAt) && control.Contains(releasedAt);
        }
    };

    // Each frame the screen is up, before it takes the input: the click this frame finished, if
    // any (one per frame: a finger's, else the mouse's).
    std::optional<Click> Read(const InputState& input);
    // Each frame the screen is not up: what is pressed now began before it opened.
    void Forget();
    // Whether a press that may still become a click began on the control: it is drawn pressed.
    bool Holds(const Rect& control) const;

  private:
    std::array<std::optional<Vector2>, InputState::kMaxTouches> fingers_{};  // by finger id
    std::optional<Vector2> mouse_;
};

}  // namespace qw
