/*
 * Blends random values that sit on the whole coordinates of a grid, which repeats every 64 units.
 */
#pragma once

#include <array>
#include <cmath>

#include "Support.h"

namespace builder {

/// Smooth noise between 0 and 1, with features about one unit apart.
class Noise {
public:
    explicit Noise(Random& random) {
        for (double& value : values_) value = random.between(0, 1);
    }

    double at(double x, double y) const {
        const double left = std::floor(x), top = std::floor(y);
        // The mask wraps the grid, also for negative coordinates: -1 & 63 is 63. It needs SIDE to
        // be a power of two.
        const auto value = [&](int dx, int dy) {
            return values_[((static_cast<int>(top) + dy) & (SIDE - 1)) * SIDE +
                           ((static_cast<int>(left) + dx) & (SIDE - 1))];
        };
        // The curve is flat at both ends, so no creases show along the grid: a t of 0.25 weighs
        // 0.156.
        const auto blend = [](double from, double to, double t) { return from + (to - from) * t * t * (3 - 2 * t); };
        return blend(blend(value(0, 0), value(1, 0), x - left), blend(value(0, 1), value(1, 1), x - left), y - top);
    }

    /// Ever finer and fainter layers, each turned so that the grid does not show.
    double clouds(double x, double y, int layers) const {
        // Needs at least one layer, or it divides 0 by 0.
        double sum = 0, total = 0, weight = 1;
        for (int i = 0; i < layers; ++i, weight /= 2) {
            sum += weight * at(x, y);
            total += weight;
            // Turns the point by about 37 degrees and doubles its distances, so features halve in
            // size. `turned` waits because y still needs the old x.
            const double turned = 1.6 * x - 1.2 * y + 5.2;
            y = 1.2 * x + 1.6 * y + 1.3;
            x = turned;
        }
        return sum / total;
    }

private:
    static constexpr int SIDE = 64;
    std::array<double, static_cast<std::size_t>(SIDE) * SIDE> values_{};
};

}  // namespace builder
