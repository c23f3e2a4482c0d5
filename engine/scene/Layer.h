#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node that starts as large as the window and is placed by its lower-left corner, whatever its anchor.
class Layer : public Node {
public:
    static Layer* create();
    Layer();
};

/// A layer filled with one colour.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4 color);
    static ColorLayer* create(Color4 color, Size size);
    ColorLayer() = default;
    explicit ColorLayer(Color4 color);

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;
};

}  // namespace engine
