#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/field_traits.hpp"

namespace qw {

// Dynamic bodies move under gravity, impulses and contacts; kinematic ones only by their own
// velocity; static ones not at all.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

const char* RigidbodyType2DName(RigidbodyType2D type);

// Scene files name the type ("Kinematic") or give its number.
template <>
struct FieldTraits<RigidbodyType2D> : NoRefs<RigidbodyType2D> {
    static const char* name() { return "RigidbodyType2D"; }
    static std::optional<std::string> check(const json& j, const LoadContext&);
    static void assign(RigidbodyType2D& v, const json& j, const LoadContext&);
    static json dump(RigidbodyType2D v) { return RigidbodyType2DName(v); }
};

}  // namespace qw
