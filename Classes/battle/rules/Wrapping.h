#pragma once

#include <cstdint>

/// The battle's arithmetic: 32 bits that wrap, so that every client computes the same numbers from any data.
namespace tarnox::wrapping {

static_assert(sizeof(int) == sizeof(std::uint32_t));

constexpr int add(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr int subtract(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr int multiply(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

/// The set that holds only bit number `index`; the empty set when there is no such bit.
constexpr int bit(int index) {
    return index < 0 || index >= 32 ? 0 : static_cast<int>(std::uint32_t{1} << index);
}

}  // namespace tarnox::wrapping
