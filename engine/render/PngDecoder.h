#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "engine/render/Bitmap.h"

namespace engine {

/// Reads the kind of PNG file that the resource pack holds (8 bits a channel, not interlaced, grey or colour, with or
/// without alpha) straight into premultiplied pixels, several times faster than a general loader: opening a screen
/// mostly waits for its backgrounds to decode. Any other kind of file, and any damaged one, it leaves to the general
/// loader.
class PngDecoder {
public:
    /// Images can be downloaded; a larger one is no image of ours, and could not be a texture.
    static constexpr unsigned MAX_SIDE = 8192;
    /// Deflate never packs more than about a thousand bytes into one, so a file that claims more pixels than its data
    /// could hold is a lie, and is not worth the memory that it would take before that was found out.
    static constexpr std::size_t MAX_DEFLATE_RATIO = 1032;

    static std::optional<Bitmap> decode(std::span<const unsigned char> file);
};

}  // namespace engine
