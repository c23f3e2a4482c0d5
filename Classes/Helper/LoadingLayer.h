#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The spinner that dims the screen and takes every touch while a request runs. Its end clears the busy flag.
class LoadingLayer : public Layer {
public:
    static constexpr int TAG = 8823;

    static LoadingLayer* create();
    LoadingLayer();
    ~LoadingLayer() override;

    bool touchBegan(const Touch&) override { return true; }
};

}  // namespace tarnox
