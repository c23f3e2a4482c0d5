#pragma once

#include "engine/scene/Layer.h"

namespace engine {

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
