#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace monkey {

/// What is on the screen at one moment, as far as the monkey cares.
struct Survey {
    struct Target {
        /// Its class and picture, by which the monkey knows what it has tried before.
        std::string name;
        engine::Point point;
    };

    static Survey take();

    /// What listens for touches, but for those that lie under a modal layer.
    std::vector<Target> controls;
    /// Every picture and text: a screen may test touches against any of them.
    std::vector<Target> pictures;
    /// The classes of the screen and of the client's layers on it, the screen first.
    std::vector<std::string> screens;
};

}  // namespace monkey
