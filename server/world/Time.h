#pragma once

#include <cstdint>

namespace practice {

/// Seconds since 1970, or a span of seconds.
using Time = std::int64_t;

constexpr Time MINUTE = 60;
constexpr Time HOUR = 60 * MINUTE;
constexpr Time DAY = 24 * HOUR;

/// Days since 1970. The server's days begin at midnight UTC.
constexpr int dayOf(Time time) {
    return static_cast<int>(time / DAY);
}

}  // namespace practice
