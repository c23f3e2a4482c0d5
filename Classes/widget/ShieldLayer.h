#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// An invisible layer that swallows every touch which reaches its priority, for as long as it is on the stage.
class ShieldLayer : public Layer {
public:
    static constexpr int TAG = 2222;
    static constexpr int PRIORITY = -500;

    static ShieldLayer* create(int priority = PRIORITY);
    static ShieldLayer* createAndAdd(Node* node);
    explicit ShieldLayer(int priority);

    void timedDestruction(float seconds);

    /// Removes the shield of `node` after a delay, if it has one. `removeChildByTag(ShieldLayer::TAG)` does it at once.
    static void destructionFromTarget(Node* node, float seconds);

    bool touchBegan(const Touch&) override { return true; }

private:
    void removeSelf() { removeFromParent(); }
};

}  // namespace tarnox
