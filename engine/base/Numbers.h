#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

namespace engine {

/// `number` as an integer of type `To`: truncated, held to the range of `To`, and 0 for NaN.
///
/// Casting a real that does not fit is undefined, and numbers from replies, match frames, files and settings may hold
/// anything; so every such number becomes an integer through this, never through a plain cast.
template <std::integral To, std::floating_point From>
constexpr To saturate(From number) noexcept {
    using Limits = std::numeric_limits<To>;
    // NaN is the one number unequal to itself.
    if (number != number) return 0;
    // The limits as reals are powers of two, or round up to one, so a number that reaches them lies outside.
    if (number <= static_cast<From>(Limits::min())) return Limits::min();
    if (number >= static_cast<From>(Limits::max())) return Limits::max();
    return static_cast<To>(number);
}

/// The same for a wider or differently signed integer.
template <std::integral To, std::integral From>
constexpr To saturate(From number) noexcept {
    using Limits = std::numeric_limits<To>;
    if (std::in_range<To>(number)) return static_cast<To>(number);
    return std::cmp_less(number, 0) ? Limits::min() : Limits::max();
}

/// The nearest integer to `number`, held to the range of `To`, and 0 for NaN.
template <std::integral To, std::floating_point From>
To saturateRounded(From number) noexcept {
    return saturate<To>(std::round(number));
}

/// `a + b`, `a - b` and `a * b`, held to the range of `T`.
///
/// Counts and prices from outside may be anything, and signed arithmetic that overflows is undefined; so a total that
/// mixes such a number with another is made through these.
template <std::integral T>
constexpr T addSaturating(T a, T b) noexcept {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T subtractSaturating(T a, T b) noexcept {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T multiplySaturating(T a, T b) noexcept {
    T product{};
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace engine
