#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/field_traits.hpp"

namespace qw {

// The names files may give an enumeration's values, listed in the order of their numbers from 0.
template <class E, std::size_t N>
struct EnumNames {
    static_assert(std::is_enum_v<E> && N > 0);
    using Enum = E;
    const char* type;  // the field type as errors and listings call it
    std::array<std::string_view, N> names;
};

namespace detail {
// The position of a name, or of a number in range; anything else (floats included) is none.
std::optional<std::size_t> NamedEnumIndex(const json& j, std::span<const std::string_view> names);
std::string NamedEnumExpected(std::span<const std::string_view> names);
}  // namespace detail

// An enumeration files give by name ("Kinematic") or by number (1); dumps write the name.
//   inline constexpr EnumNames<Shape, 2> kShapeNames{"Shape", {"Round", "Square"}};
//   template <> struct FieldTraits<Shape> : NamedEnumTraits<kShapeNames> {};
template <const auto& Table>
struct NamedEnumTraits : NoRefs<typename std::remove_cvref_t<decltype(Table)>::Enum> {
    using Enum = typename std::remove_cvref_t<decltype(Table)>::Enum;

    static const char* name() { return Table.type; }
    static std::optional<std::string> check(const json& j, const LoadContext&) {
        if (detail::NamedEnumIndex(j, Table.names)) return std::nullopt;
        return detail::NamedEnumExpected(Table.names);
    }
    static void assign(Enum& v, const json& j, const LoadContext&) {
        if (const auto i = detail::NamedEnumIndex(j, Table.names)) v = static_cast<Enum>(*i);
    }
    // Code can store a number without a name; it is written as that number rather than lost.
    static json dump(Enum v) {
        const auto n = static_cast<std::underlying_type_t<Enum>>(v);
        if (std::in_range<std::size_t>(n) && static_cast<std::size_t>(n) < Table.names.size())
            return std::string(Table.names[static_cast<std::size_t>(n)]);
        return n;
    }
};

}  // namespace qw
