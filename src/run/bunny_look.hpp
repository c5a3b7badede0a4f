#pragma once
#include <string_view>

class scr_player;

// Sets a bool of the animator on the bunny's visual child; nothing without one.
void SetBunnyAnimBool(scr_player& bunny, std::string_view name, bool value);
