#pragma once
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "shared/game_types.hpp"

// Whether the live bunny has bought this power-up for the run; false without a bunny.
bool PowerUpBought(productID id);

// A market mark's colour on whichever it draws with: an interface image or a world sprite.
void SetMarkColor(qw::GameObject& object, qw::Color color);
