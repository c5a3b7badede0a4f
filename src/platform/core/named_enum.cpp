/*
 * Matches a JSON value to an index in a name table and words the error for one that does not
 * match.
 */
#include "platform/core/named_enum.hpp"

#include <cstdint>

namespace qw::detail {

std::optional<std::size_t> NamedEnumIndex(const json& j, std::span<const std::string_view> names) {
    if (j.is_string()) {
        // Names must match exactly, case included; the reference avoids copying the string.
        const auto& s = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) return i;
    } else if (j.is_number_integer()) {
        // Read a negative number as unsigned and it would wrap round.
        if (!j.is_number_unsigned() && j.get<std::int64_t>() < 0) return std::nullopt;
        const auto n = j.get<std::uint64_t>();
        // With two names, 1 is accepted and 2 is not.
        if (n < names.size()) return static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

std::string NamedEnumExpected(std::span<const std::string_view> names) {
    std::string s = "expected ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Three names read "A", "B" or "C".
        if (i > 0) s += i + 1 == names.size() ? " or " : ", ";
        s += '"';
        s += names[i];
        s += '"';
    }
    // Needs at least one name, which EnumNames asserts.
    return s + " (or a number from 0 to " + std::to_string(names.size() - 1) + ")";
}

}  // namespace qw::detail
