#pragma once

namespace engine {

/// A change of scene through black. No touch is delivered while it lasts.
struct Fade {
    float seconds = 0;
};

}  // namespace engine
