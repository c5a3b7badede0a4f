#pragma once
#include <SDL_scancode.h>

#include <string>
#include <string_view>

namespace qw {

// The keys the player steers and pauses with, by position (scancode). The arrows and Escape
// until the player picks others; A and D steer as well, whatever is chosen.
struct KeyBindings {
    enum class Action { Left, Right, Pause };

    static inline SDL_Scancode left = SDL_SCANCODE_LEFT;
    static inline SDL_Scancode right = SDL_SCANCODE_RIGHT;
    static inline SDL_Scancode pause = SDL_SCANCODE_ESCAPE;

    static SDL_Scancode& Of(Action action);
    // Binds a key to an action unless another action, or a key the game keeps for itself (Return,
    // Space, the other arrows, A, D, F11), has it; false when refused.
    static bool TryBind(Action action, SDL_Scancode key);
    static void Reset();

    // A key's name as stored and shown ("Left", "P"); empty for none.
    static std::string Name(SDL_Scancode key);
    // The key of a stored name; SDL_SCANCODE_UNKNOWN when there is none.
    static SDL_Scancode FromName(std::string_view name);
};

}  // namespace qw
