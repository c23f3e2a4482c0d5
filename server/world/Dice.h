#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace practice {

/// A small random generator (SplitMix64) that gives the same numbers for the same seed everywhere.
struct Dice {
    /// From 0 to `count` - 1.
    int below(int count) {
        std::uint64_t mixed = state += 0x9e3779b97f4a7c15;
        mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
        mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
        return count > 0 ? static_cast<int>((mixed ^ (mixed >> 31)) % static_cast<std::uint64_t>(count)) : 0;
    }

    bool chance(int percent) { return below(100) < percent; }

    /// One item of a container that is not empty.
    template <class Items>
    auto pick(const Items& items) {
        return items[below(static_cast<int>(std::size(items)))];
    }

    template <class Iterator>
    void shuffle(Iterator first, Iterator last) {
        for (int left = static_cast<int>(last - first); left > 1; --left)
            std::swap(first[left - 1], first[below(left)]);
    }

    std::uint64_t state = 0;
};

}  // namespace practice
