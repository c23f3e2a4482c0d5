#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct Bitmap;

enum class Align { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// A text with all that decides its shape.
struct TextLayout {
    std::string text;
    std::string font;
    float fontSize = 0;

    /// A width above 0 wraps the text; a height above 0 cuts it off. Zero means as needed.
    Size box;
    Align align = Align::Center;
    VAlign verticalAlign = VAlign::Top;

    bool operator==(const TextLayout&) const = default;

    /// Remembers the sizes of recent layouts, so it is for the main thread only.
    Size measure() const;

    /// The text in white, `scale` pixels to the point.
    Bitmap render(float scale) const;

    /// Sets the font stack up in the background from launch on, and loads the given faces one a frame, so that the
    /// first screen that shows a text does not wait for its font. Loading a face at a new size costs milliseconds.
    static void prepareFonts(std::vector<std::pair<std::string, float>> faces);
};

/// Hashes all that decides the shape of a text.
struct TextLayoutHash {
    std::size_t operator()(const TextLayout& layout) const;
};

}  // namespace engine
