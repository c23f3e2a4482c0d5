/*
 * Takes the visible size once, at construction, and scales and turns about its centre.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    return make<Layer>();
}

Layer::Layer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(anchors::CENTER);
    Node::setContentSize(visibleSize());
}

}  // namespace engine
