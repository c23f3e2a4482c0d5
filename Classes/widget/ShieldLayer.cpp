/*
 * Covers a node with a touch-swallowing layer, which can be taken away again after a delay.
 */
#include "widget/ShieldLayer.h"

namespace tarnox {

ShieldLayer* ShieldLayer::create(int priority) {
    return make<ShieldLayer>(priority);
}

ShieldLayer* ShieldLayer::createAndAdd(Node* node) {
    return node->addChild(create());
}

ShieldLayer::ShieldLayer(int priority) {
    // `destructionFromTarget` is given only the parent and finds the shield by this tag.
    setTag(TAG);
    listenForTouches(priority, true);
}

void ShieldLayer::timedDestruction(float seconds) {
    scheduleOnce(&ShieldLayer::removeSelf, seconds);
}

void ShieldLayer::destructionFromTarget(Node* node, float seconds) {
    if (auto* shield = node->getChildByTag<ShieldLayer>(TAG)) shield->timedDestruction(seconds);
}

}  // namespace tarnox
