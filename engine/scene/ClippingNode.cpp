/*
 * Hands the renderer two drawing passes, stencil and children, under the same transform, so the
 * stencil moves along with this node.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = make<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::drawTree(Renderer& renderer, const Transform& toWorld) {
    renderer.drawStencilled(
        inverted_,
        [&] {
            // Without a stencil this pass draws nothing.
            if (stencil_) stencil_->visit(renderer, toWorld);
        },
        [&] { Node::drawTree(renderer, toWorld); });
}

}  // namespace engine
