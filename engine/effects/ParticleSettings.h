#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {

/// What a particle file says. Its keys are the members' names, with "Spread" appended for the spread of a `Varying`.
/// Lengths are points, times seconds and angles degrees anticlockwise from the right.
struct ParticleSettings {
    /// Each particle takes a value within `spread` of `mean`.
    struct Varying {
        float mean = 0;
        float spread = 0;
    };

    /// Null, with a line in the log, when the file is missing or malformed.
    static std::shared_ptr<const ParticleSettings> load(std::string_view file);

    /// Beside the particle file, unless it names a folder.
    std::string image;
    bool additive = true;

    /// How long it emits; below 0 for ever. At 0 every particle comes at once.
    float duration = 0;
    /// The most particles alive at a time.
    int count = 0;
    Varying life;

    /// Where a particle starts.
    Varying x, y;
    Varying angle, speed;
    Point gravity;
    /// The share of its speed that a particle loses each second.
    float drag = 0;

    /// On top of its flight, a particle circles its starting point, beginning at its `angle`.
    Varying startRadius, endRadius, turnRate;

    Varying startSize, endSize;
    /// The picture's rotation, clockwise, and its change each second.
    Varying rotation, spin;
    /// The picture, which points right, turns into the direction of flight.
    bool aligned = false;

    /// Written "#rrggbbaa".
    Color4 startColor, endColor;
    /// The share of its life in which a particle fades in.
    float fadeIn = 0;
};

}  // namespace engine
