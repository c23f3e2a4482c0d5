#pragma once

#include <ctime>
#include <optional>

namespace engine {

/// The wall clock and the 48-bit random generator, behind one door so that a test can set both.
class Clock {
public:
    /// Seconds since the epoch.
    static std::time_t now();

    /// Stops the wall clock at `time`; from then on only `advance` moves it. `std::nullopt` undoes it.
    static void setFixed(std::optional<std::time_t> time);

    /// Moves a fixed clock on. The director calls it with the time of each frame.
    static void advance(double seconds);

    /// Seeds the generator behind `lrand48` with the current time, or with the seed that `setFixedSeed` gave.
    static void seedRandom();
    static void setFixedSeed(std::optional<long> seed);
};

}  // namespace engine
