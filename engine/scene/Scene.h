#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// The root of one screen on the director's stack.
class Scene : public Layer {
public:
    static Scene* create();

    /// A scene that holds `content`.
    static Scene* create(Node* content, std::optional<int> z = {}, std::optional<int> tag = {});
};

}  // namespace engine
