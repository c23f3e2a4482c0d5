/*
 * Collects coloured triangles as shapes are added and sends the whole list on each draw, so shapes
 * stay until cleared.
 */
#include "engine/scene/DrawNode.h"

#include <cmath>
#include <numbers>

namespace engine {

DrawNode* DrawNode::create() {
    return make<DrawNode>();
}

void DrawNode::drawPolygon(const std::vector<Point>& corners, Color4 color) {
    // Fans out from the first corner: four corners give triangles 0-1-2 and 0-2-3, fewer than
    // three give none.
    for (std::size_t last = 2; last < corners.size(); ++last) {
        for (const Point corner : {corners[0], corners[last - 1], corners[last]}) triangles_.push_back({corner, color});
    }
}

void DrawNode::drawDot(Point center, float radius, Color4 color) {
    constexpr int CORNERS = 24;
    std::vector<Point> corners;
    for (int index = 0; index < CORNERS; ++index) {
        // Steps of 15 degrees, which make 22 triangles.
        const double angle = 2 * std::numbers::pi * index / CORNERS;
        corners.push_back(center + Point(std::cos(angle), std::sin(angle)) * radius);
    }
    drawPolygon(corners, color);
}

void DrawNode::draw(Renderer& renderer, const Transform& toWorld) {
    renderer.drawTriangles({}, toWorld, triangles_);
}

}  // namespace engine
