/*
 * Keeps at most one lock node on the stage, through a weak reference that counts as free once the
 * node is gone.
 */
#include "widget/LockNode.h"

#include "engine/scene/Director.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -256;

WeakRef<LockNode> instance;

}  // namespace

bool LockNode::lock() {
    if (instance) return true;
    if (Scene* scene = runningScene()) {
        instance = scene->addChild(make<LockNode>());
        instance->listenForTouches(TOUCH_PRIORITY, true);
    }
    return false;
}

void LockNode::unlock() {
    // The reference is emptied before the removal, so the `onExit` that follows does not unlock
    // again.
    if (const auto node = std::exchange(instance, nullptr).lock()) node->removeFromParent();
}

void LockNode::onExit() {
    if (instance == this) unlock();
}

}  // namespace tarnox
