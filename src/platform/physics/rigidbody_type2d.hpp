#pragma once
#include "platform/core/named_enum.hpp"

namespace qw {

// Dynamic bodies move under gravity, impulses and contacts; kinematic ones only by their own
// velocity; static ones not at all.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

inline constexpr EnumNames<RigidbodyType2D, 3> kRigidbodyType2DNames{"RigidbodyType2D",
                                                                     {"Dynamic", "Kinematic", "Static"}};

template <>
struct FieldTraits<RigidbodyType2D> : NamedEnumTraits<kRigidbodyType2DNames> {};

}  // namespace qw
