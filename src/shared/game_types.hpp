#pragma once

// Process-wide enumerations that several parts of the game read.
enum class mode { menu = 0, ingame = 1, dead = 2, whale = 3, market = 4 };

enum class Season { spring = 0, summer = 1, autumn = 2, winter = 3 };

// Indexes the bunny's five power-up flags.
enum class productID { whale = 0, superChicken = 1, superClock = 2, superSkippy = 3, superOwl = 4 };
inline constexpr int kProductCount = 5;

enum class playerState { hopping = 0, falling = 1, resetting = 2 };
