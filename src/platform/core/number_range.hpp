#pragma once
// A number read from a store or handed over by a provider can be anything its storage holds: NaN,
// 1e300, a 64-bit integer where 32 bits are expected. Converting such a value unchecked is undefined,
// so every one is brought into range first: past an end it is that end, NaN is the given fallback.
#include <concepts>
#include <limits>
#include <type_traits>
#include <utility>

namespace qw {

template <class To, class From>
requires std::is_arithmetic_v<To> && std::is_arithmetic_v<From>
constexpr To InRange(From value, To lo = std::numeric_limits<To>::lowest(),
                     To hi = std::numeric_limits<To>::max(), To ifNaN = To{}) {
    if constexpr (std::floating_point<From>) {
        if (value != value) return ifNaN;
        // No From lies strictly between an end and that end as From, so what passes both tests
        // converts to a value within [lo, hi].
        if (value <= static_cast<From>(lo)) return lo;
        if (value >= static_cast<From>(hi)) return hi;
        return static_cast<To>(value);
    } else if constexpr (std::integral<To>) {
        if (std::cmp_less_equal(value, lo)) return lo;
        if (std::cmp_greater_equal(value, hi)) return hi;
        return static_cast<To>(value);
    } else {
        // An integer to a floating type: every integer converts, then the ends apply.
        const To converted = static_cast<To>(value);
        return converted < lo ? lo : converted > hi ? hi : converted;
    }
}

}  // namespace qw
