#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/ColorLayer.h"

namespace tarnox {

/// A full-screen colour layer that takes every touch, so that nothing is tapped behind a fade.
class LayerColorExt : public ColorLayer {
public:
    static constexpr int PRIORITY = -1000;

    static LayerColorExt* create(Color4 color) { return make<LayerColorExt>(color); }
    explicit LayerColorExt(Color4 color) : ColorLayer(color) { listenForTouches(PRIORITY, true); }

    bool touchBegan(const Touch&) override { return true; }
};

}  // namespace tarnox
