#pragma once
// Counter arithmetic that stops at the type's limits instead of wrapping: a balance, streak or score
// that reaches the end of its type stays there, and the next gain is lost, not the whole value.
#include <concepts>
#include <limits>

namespace qw {

template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingSub(T a, T b) {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T SaturatingMul(T a, T b) {
    T product{};
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// counter += by, held at the limits.
template <std::integral T>
constexpr void CountUp(T& counter, T by = 1) {
    counter = SaturatingAdd(counter, by);
}

}  // namespace qw
