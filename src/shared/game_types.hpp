#pragma once
#include "platform/core/named_enum.hpp"

// Process-wide enumerations that several parts of the game read. Files and scripts give them by
// name or number; dumps write the name.
enum class mode { menu = 0, ingame = 1, dead = 2, whale = 3, market = 4 };

enum class Season { spring = 0, summer = 1, autumn = 2, winter = 3 };

// Indexes the bunny's five power-up flags.
enum class productID { whale = 0, superChicken = 1, superClock = 2, superSkippy = 3, superOwl = 4 };
inline constexpr int kProductCount = 5;

enum class playerState { hopping = 0, falling = 1, resetting = 2 };

inline constexpr qw::EnumNames<mode, 5> kModeNames{"mode", {"menu", "ingame", "dead", "whale", "market"}};
inline constexpr qw::EnumNames<Season, 4> kSeasonNames{"Season", {"spring", "summer", "autumn", "winter"}};
inline constexpr qw::EnumNames<productID, kProductCount> kProductIDNames{
    "productID", {"whale", "superChicken", "superClock", "superSkippy", "superOwl"}};
inline constexpr qw::EnumNames<playerState, 3> kPlayerStateNames{"playerState",
                                                                 {"hopping", "falling", "resetting"}};

template <>
struct qw::FieldTraits<mode> : qw::NamedEnumTraits<kModeNames> {};
template <>
struct qw::FieldTraits<Season> : qw::NamedEnumTraits<kSeasonNames> {};
template <>
struct qw::FieldTraits<productID> : qw::NamedEnumTraits<kProductIDNames> {};
template <>
struct qw::FieldTraits<playerState> : qw::NamedEnumTraits<kPlayerStateNames> {};
