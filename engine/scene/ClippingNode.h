#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only where its stencil node would draw, or, inverted, everywhere else.
/// The stencil is placed like a child, but is not one and is not seen.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);

    void setStencil(Node* stencil) { stencil_ = stencil; }
    Node* getStencil() const { return stencil_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

protected:
    void drawTree(Renderer& renderer, const Transform& toWorld) override;

private:
    Ref<Node> stencil_;
    bool inverted_ = false;
};

}  // namespace engine
