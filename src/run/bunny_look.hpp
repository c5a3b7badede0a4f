#pragma once
#include <string_view>

namespace qw {
class GameObject;
}

// Sets a bool of the animator on the bunny's visual child (its bunnySprite); nothing without one.
void SetBunnyAnimBool(qw::GameObject* bunnySprite, std::string_view name, bool value);
