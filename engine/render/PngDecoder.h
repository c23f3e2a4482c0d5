#pragma once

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
    static std::optional<Bitmap> decode(std::span<const unsigned char> file);
};

}  // namespace engine
