#pragma once

#include <string_view>

#include "engine/render/Bitmap.h"

namespace testkit {

/// The offscreen surface of a test. It is made at the first picture, so a test that takes none needs no graphics.
class Screen {
public:
    /// Draws the running scene at the director's frame size.
    static engine::Bitmap capture();

    /// Writes build/screens/<name>.png; at another size than 960x640, <name>@<size>.png.
    static void savePicture(std::string_view name);

    /// Replaces the context by an empty one. Telling the engine is up to the caller.
    static void loseContext();
};

}  // namespace testkit
