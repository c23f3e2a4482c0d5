/*
 * Fills the content size with one untextured quad in the displayed colour.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/render/Renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4 color) {
    return make<ColorLayer>(color);
}

ColorLayer* ColorLayer::create(Color4 color, Size size) {
    ColorLayer* layer = create(color);
    layer->setContentSize(size);
    return layer;
}

ColorLayer::ColorLayer(Color4 color) {
    Node::setColor(color.rgb());
    // Alpha is kept as the node's opacity, so {0, 0, 0, 128} makes a black layer at about half
    // strength.
    Node::setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const Transform& toWorld) {
    renderer.drawQuad({}, toWorld, Rect({}, getContentSize()), displayedColor());
}

}  // namespace engine
