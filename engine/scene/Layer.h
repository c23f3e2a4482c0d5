#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node that starts as large as the window and is placed by its lower-left corner, whatever its anchor.
class Layer : public Node {
public:
    static Layer* create();
    Layer();
};

}  // namespace engine
