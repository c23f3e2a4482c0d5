#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

/// Filled shapes in plain colours.
class DrawNode : public Node {
public:
    static DrawNode* create();

    /// The polygon must be convex.
    void drawPolygon(const std::vector<Point>& corners, Color4 color);
    void drawDot(Point center, float radius, Color4 color);
    void clear() { triangles_.clear(); }

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    std::vector<Vertex> triangles_;
};

}  // namespace engine
