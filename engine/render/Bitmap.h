#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

constexpr Color4 premultiplied(Color4 color) {
    const auto times = [&](int channel) { return static_cast<std::uint8_t>((channel * color.a + 127) / 255); };
    return {times(color.r), times(color.g), times(color.b), color.a};
}

/// Pixels in memory: premultiplied RGBA, top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color4> pixels;

    Bitmap() = default;
    Bitmap(int wide, int high, Color4 fill = {0, 0, 0, 0});

    static std::optional<Bitmap> load(const std::string& path);

    /// The size of an image file, from its header; none for a kind that the engine does not read, and for a picture
    /// larger than any texture, which `load` refuses before decoding it.
    static std::optional<Size> sizeOfFile(const std::string& path);

    bool savePng(const std::string& path) const;

    Color4& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Color4& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace engine
